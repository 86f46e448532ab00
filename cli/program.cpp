// velmora-cli: both conversions from the command line, for scripts and for
// users without a display. Messages in the interface language on standard error; exit status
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
#include "formats/i18n/translate.h"
#include "formats/text/unicode.h"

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
  for (const auto& c : AllCommands()) width = std::max(width, CharacterCount(c->Synopsis()));
  std::string usage = Tr("Uso: velmora-cli ORDEN [opciones]") + "\n\n" + Tr("Órdenes:") + "\n";
  for (const auto& c : AllCommands()) {
    const std::string synopsis = c->Synopsis();
    usage += "  " + synopsis + std::string(width + 2 - CharacterCount(synopsis), ' ') +
             c->Summary() + "\n";
  }
  return usage + "\n" + Tr("velmora-cli ORDEN --help muestra las opciones de cada orden.") + "\n";
}

}  // namespace

int RunProgram(const std::vector<std::string>& arguments) {
  WritesBeyondSizeLimitFail();
  StartInterfaceLanguage();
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
    std::fprintf(stderr, "%s\n\n%s", Format(Tr("Orden desconocida: {1}"), name).c_str(),
                 Usage().c_str());
    return 2;
  });
}

}  // namespace velmora::cli
