/*
 * Offers a tooltip for the undo button, and a confirm, undo, then report sequence whose message
 * boxes are owned by the given window.
 */
#include "win32/undo_last.h"

#include <exception>

#include "run/undo_words.h"
#include "win32/hourglass.h"
#include "win32/win_dialogs.h"

namespace velmora::win {

std::string UndoButtonTip(const std::optional<UndoSummary>& ultima) {
  return ultima ? UndoTooltip(*ultima) : "No hay nada que deshacer";
}

bool UndoLastConversion(HWND owner, const std::filesystem::path& xtemp) {
  WinDialogs dialogs(owner, nullptr);
  const std::optional<UndoSummary> ultima = WhatUndoWouldPutBack(xtemp);
  // With nothing named to put back, the undo runs without asking.
  if (ultima && dialogs.ConfirmText(UndoQuestion(*ultima), /*defaultNo=*/true) != Answer::Yes)
    return false;
  std::string aviso;
  std::optional<UndoSummary> hecho;
  try {
    SetHourglass(true);
    hecho = UndoLast(xtemp, &aviso);
    SetHourglass(false);
  } catch (const std::exception& e) {
    // Nothing has changed; the message says why.
    ClearHourglass();
    dialogs.Warn(e.what());
    return false;
  }
  dialogs.Inform(UndoneText(hecho, aviso, xtemp));
  // A notice alone, with nothing undone, still counts as the folder changing.
  return hecho.has_value() || !aviso.empty();
}

}  // namespace velmora::win
