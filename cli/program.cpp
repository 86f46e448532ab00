// velmora-cli: both conversions from the command line, for scripts and for
// users without a display. Messages in Spanish on standard error; exit status
// 0 on success, 1 on any error, 2 on a wrong command line.
#include "cli/program.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "formats/error_report.h"
#include "formats/files/file_bytes.h"

namespace velmora::cli {

const std::vector<std::unique_ptr<Command>>& AllCommands() {
  static const std::vector<std::unique_ptr<Command>> commands = [] {
    std::vector<std::unique_ptr<Command>> list;
    list.push_back(std::make_unique<ExportarCommand>());
    list.push_back(std::make_unique<ImportarCommand>());
    list.push_back(std::make_unique<PlantillasCommand>());
    list.push_back(std::make_unique<TablaCommand>());
    list.push_back(std::make_unique<DeshacerCommand>());
    return list;
  }();
  return commands;
}

namespace {

// The program's usage: every command with its summary, in a column.
std::string Usage() {
  std::size_t width = 0;
  for (const auto& c : AllCommands()) width = std::max(width, c->Synopsis().size());
  std::string usage = "Uso: velmora-cli ORDEN [opciones]\n\nÓrdenes:\n";
  for (const auto& c : AllCommands()) {
    const std::string synopsis = c->Synopsis();
    usage += "  " + synopsis + std::string(width + 2 - synopsis.size(), ' ') +
             std::string(c->Summary()) + "\n";
  }
  return usage + "\nvelmora-cli ORDEN --help muestra las opciones de cada orden.\n";
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments) {
  WritesBeyondSizeLimitFail();
  if (arguments.size() < 2) {
    std::fputs(Usage().c_str(), stderr);
    return 2;
  }
  const std::string& name = arguments[1];
  const Args args(arguments.begin() + 2, arguments.end());
  if (name == "--help" || name == "-h" || name == "ayuda") {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  return RunReportingErrors([&] {
    for (const auto& c : AllCommands())
      if (c->Name() == name) return c->Main(args);
    std::fprintf(stderr, "Orden desconocida: %s\n\n%s", name.c_str(), Usage().c_str());
    return 2;
  });
}

}  // namespace velmora::cli
