#pragma once
// How the desktop programs tell Tabulix the outcome of the conversion it
// started: "Tabulix.ini" beside the program, key Transformado of section
// [Transformadores], the result code in decimal (1 finished, 0 nothing
// finished, -1 input missing). Every other byte of the file stays as it was.
#include <filesystem>

namespace velmora::ui {

// "Tabulix.ini" beside the program (in the folder VELMORA_INI_DIR names
// instead, when set).
std::filesystem::path TabulixIniPath();

// Writes the result code into `ini`; a failure is a velmora::Error naming
// the file.
void WriteResultCode(const std::filesystem::path& ini, int resultCode);

}  // namespace velmora::ui
