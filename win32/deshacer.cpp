/*
 * Undoes the last conversion recorded under `xtemp` after asking with No as the default, shows an
 * hourglass while it works, and ends with a message telling the outcome.
 */
#include "win32/deshacer.h"

#include <exception>

#include "run/undo_words.h"
#include "win32/hourglass.h"
#include "win32/win_dialogs.h"

namespace velmora::win {

std::string TextoDeshacer(const std::optional<Deshecho>& ultima) {
  return ultima ? UndoTooltip(*ultima) : "No hay nada que deshacer";
}

bool DeshacerConversion(HWND owner, const std::filesystem::path& xtemp) {
  WinDialogs dialogs(owner, nullptr);
  const std::optional<Deshecho> ultima = WhatUndoWouldPutBack(xtemp);
  if (ultima && dialogs.ConfirmText(UndoQuestion(*ultima), /*defaultNo=*/true) != Answer::Yes)
    return false;
  std::string aviso;
  std::optional<Deshecho> hecho;
  try {
    SetHourglass(true);
    hecho = DeshacerUltima(xtemp, &aviso);
    SetHourglass(false);
  } catch (const std::exception& e) {
    // Nothing has changed; the message says why.
    ClearHourglass();
    dialogs.Warn(e.what());
    return false;
  }
  dialogs.Inform(UndoneText(hecho, aviso, xtemp));
  // Reports true when something was put back or the undo came with a notice.
  return hecho.has_value() || !aviso.empty();
}

}  // namespace velmora::win
