#pragma once
// Undoing the last conversion from the windows. The main window's
// "Deshacer…" and the final report's "Deshacer esta conversión" do the same:
// ask first, naming what will be put back (No is the default answer), undo,
// then say what came back; an error is told in a message.
#include <windows.h>

#include <filesystem>
#include <optional>
#include <string>

#include "run/undo_words.h"

namespace velmora::win {

// What a button's tooltip says about undoing in `xtemp` (UTF-8).
std::string UndoButtonTip(const std::optional<UndoSummary>& ultima);

// Asks, undoes and says what came back, in boxes owned by `owner`. True
// when the folder changed (a conversion was undone, or what a killed run
// left was mended).
bool UndoLastConversion(HWND owner, const std::filesystem::path& xtemp);

}  // namespace velmora::win
