// velmora-cli exportar: the ITACA to Tabulix run, with an option for every
// answer the windows would ask.
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_dialogs.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "tabulix/tables.h"
#include "tabulix/working_folder.h"
#include "to_tabulix/exportar.h"

namespace velmora::cli {

namespace {

// Words to lines of at most `width` characters.
std::string Wrapped(const std::string& text, std::size_t width) {
  std::string wrapped;
  std::size_t line = 0;
  for (std::size_t start = 0; start < text.size();) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::size_t word = CharacterCount(std::string_view(text).substr(start, end - start));
    if (line > 0 && line + 1 + word > width) {
      wrapped += '\n';
      line = 0;
    } else if (line > 0) {
      wrapped += ' ';
      ++line;
    }
    wrapped.append(text, start, end - start);
    line += word;
    start = end + 1;
  }
  return wrapped + "\n";
}

// Names the tables the run writes for Tabulix, from their declarations, in
// the interface language (the commands are made after it is set).
std::string Description() {
  const std::vector<std::string> tables = TablesOf(TableRole::Tabulix);
  std::string list = tables.front();
  for (std::size_t i = 1; i + 1 < tables.size(); ++i) list += ", " + tables[i];
  if (tables.size() > 1) list = Format(Tr("{1} y {2}"), list, tables.back());
  // 81 columns: the line this help has always had.
  return Wrapped(Format(Tr("Convierte el documento de ITACA DOC.xml en las tablas de Tabulix "
                           "({1}) de la carpeta de trabajo."),
                        list),
                 81);
}

}  // namespace

ExportarCommand::ExportarCommand()
    : Command({"exportar",
               N_("DOC.xml"),
               N_("De ITACA a Tabulix: escribe las tablas de Tabulix"),
               Description(),
               {kXtempOption,
                {"--plantilla",
                 N_("CODIGO"),
                 {N_("Plantilla horaria (si no: la primera del documento)")}},
                {"--idioma",
                 N_("IDIOMA"),
                 {N_("valenciano (por omisión) o castellano: idioma de los nombres")}},
                {"--todas-plantillas",
                 "",
                 {N_("Toma las clases de todas las plantillas, no solo de la elegida")}},
                {"--conservar-sin-clases",
                 "",
                 {N_("Deja los grupos y profesores sin clases en la plantilla")}}}}) {}

int ExportarCommand::Run(const ParsedOptions& o) const {
  RunRequest request;
  Answers respuestas;
  const std::filesystem::path path = o.OnlyPath(N_("Indique un documento de ITACA."));
  request.document = path;
  if (auto p = o.Value("--plantilla")) request.plantilla = Utf8ToCp1252(*p);
  respuestas.todasLasPlantillas = o.Flag("--todas-plantillas");
  respuestas.conservarSinClases = o.Flag("--conservar-sin-clases");
  if (auto i = o.Value("--idioma")) request.idioma = LanguageText(*i);
  request.xtemp = WorkingFolder(o.Value("--xtemp"));

  CheckRunPaths(path, request.xtemp);
  CliDialogs dialogos(respuestas);
  const RunOutcome outcome = ConvertToTabulix(request, dialogos);
  if (outcome.end != RunEnd::Finished) {
    // The run stopped at its own check of the document: it is not there, or
    // is no file. A message that does not name it gets its path.
    const std::string documento = PathText(path);
    for (const auto& m : dialogos.Messages()) {
      std::fprintf(stderr, "Error: %s%s\n", m.c_str(),
                   m.find(documento) == std::string::npos ? (": " + documento).c_str() : "");
    }
    return 1;
  }
  // Only a document without templates leaves the run without one.
  if (request.plantilla && outcome.plantilla.empty()) {
    std::fputs("Aviso: el documento no tiene plantillas horarias; no se ha usado --plantilla.\n",
               stderr);
  }
  const std::string plantilla = outcome.plantilla.empty()
                                    ? std::string("sin plantilla horaria")
                                    : "plantilla «" + Cp1252ToUtf8(outcome.plantilla) + "»";
  std::printf("Tablas escritas en %s (%s, nombres en %s):\n", request.xtemp.string().c_str(),
              plantilla.c_str(), outcome.idioma == kValencia ? "valenciano" : "castellano");
  std::fputs(outcome.report.Text().c_str(), stdout);
  return 0;
}

}  // namespace velmora::cli
