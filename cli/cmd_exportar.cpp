// velmora-cli exportar: the ITACA to Tabulix run, with an option for every
// answer the windows would ask.
#include <cstdio>

#include "cli/cli_dialogs.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "tabulix/working_folder.h"
#include "to_tabulix/exportar.h"

namespace velmora::cli {

ExportarCommand::ExportarCommand()
    : Command({"exportar",
               "DOC.xml",
               "De ITACA a Tabulix: escribe las tablas de Tabulix",
               "Convierte el documento de ITACA DOC.xml en las tablas de Tabulix (PROFT, "
               "CURSOST,\n"
               "GRUPOST, ASIGNOMT, AULAT, ASIGT y DIASHORAST) de la carpeta de trabajo.\n",
               {kXtempOption,
                {"--plantilla", "CODIGO", {"Plantilla horaria (si no: la primera del documento)"}},
                {"--idioma",
                 "IDIOMA",
                 {"valenciano (por omisión) o castellano: idioma de los nombres"}},
                {"--todas-plantillas",
                 "",
                 {"Toma las clases de todas las plantillas, no solo de la elegida"}},
                {"--conservar-sin-clases",
                 "",
                 {"Deja los grupos y profesores sin clases en la plantilla"}}}}) {}

int ExportarCommand::Run(const ParsedOptions& o) const {
  RunState state;
  Answers respuestas;
  respuestas.documento = o.OnlyPath("Indique un documento de ITACA.");
  if (auto p = o.Value("--plantilla")) respuestas.plantilla = Utf8ToCp1252(*p);
  respuestas.todasLasPlantillas = o.Flag("--todas-plantillas");
  respuestas.conservarSinClases = o.Flag("--conservar-sin-clases");
  if (auto i = o.Value("--idioma")) state.idioma = LanguageText(*i);
  state.xtemp = WorkingFolder(o.Value("--xtemp"));

  state.documentPath.clear();
  CheckRunPaths(respuestas.documento, state.xtemp);
  CliDialogs dialogos(respuestas);
  BExportarClick(state, dialogos);
  if (state.resultCode != 1) {
    // The run stopped at its own check of the document: it is not there, or
    // is no file. A message that does not name it gets its path.
    const std::string documento = PathText(respuestas.documento);
    for (const auto& m : dialogos.Mensajes()) {
      std::fprintf(stderr, "Error: %s%s\n", m.c_str(),
                   m.find(documento) == std::string::npos ? (": " + documento).c_str() : "");
    }
    return 1;
  }
  if (respuestas.plantilla && !dialogos.PlantillaElegida()) {
    std::fputs("Aviso: el documento no tiene plantillas horarias; no se ha usado --plantilla.\n",
               stderr);
  }
  const std::string plantilla = state.plantilla.empty()
                                    ? std::string("sin plantilla horaria")
                                    : "plantilla «" + Cp1252ToUtf8(state.plantilla) + "»";
  std::printf("Tablas escritas en %s (%s, nombres en %s):\n", state.xtemp.string().c_str(),
              plantilla.c_str(), state.idioma == kValencia ? "valenciano" : "castellano");
  std::fputs(state.report.Text().c_str(), stdout);
  return 0;
}

}  // namespace velmora::cli
