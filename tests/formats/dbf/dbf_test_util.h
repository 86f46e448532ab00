#pragma once
// Helpers shared by the table engine's tests: a temporary folder per test,
// raw file bytes, and running a witness program.
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "tests/support/file_contents.h"
#include "tests/support/shell_quote.h"
#include "tests/support/temp_folder.h"

namespace velmora::testing {

using DbfTempFolder = TempFolder;

// A new table of one text field, holding `values` one a row.
inline void CreateTextTable(const std::filesystem::path& file, const FieldDef& field,
                            const std::vector<std::string>& values) {
  Table::Create(file, {field});
  Table t(file, OpenMode::Exclusive);
  for (const std::string& value : values) {
    t.Append();
    t.SetString(field.name, value);
  }
  t.Close();
}

struct CommandResult {
  int status = -1;
  std::string output;  // standard output
};

// Runs a shell command and collects its standard output.
inline CommandResult RunCommand(const std::string& command) {
  CommandResult result;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return result;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) result.output.append(buf, n);
  result.status = ::pclose(pipe);
  return result;
}

}  // namespace velmora::testing
