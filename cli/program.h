#pragma once
// The program's body, behind the entry point of each system (entry_*.cpp),
// which hands it the command line as UTF-8 texts, the program's name first.
#include <string>
#include <vector>

namespace velmora::cli {

int RunProgram(const std::vector<std::string>& arguments);

}  // namespace velmora::cli
