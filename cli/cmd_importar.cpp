// velmora-cli importar: the Tabulix to ITACA run, with the answers of the
// windows given as options.
#include <algorithm>
#include <cstdio>

#include "cli/cli_dialogs.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "formats/text/text.h"
#include "itaca/result_document.h"
#include "run/run_state.h"
#include "tabulix/velmora_table.h"
#include "tabulix/working_folder.h"
#include "to_itaca/importar.h"

namespace velmora::cli {
namespace {

long FilasDe(const Report& report, const std::string& tabla) {
  for (const auto& [nombre, n] : report.rows) {
    if (nombre == tabla) return n;
  }
  return 0;
}

}  // namespace

ImportarCommand::ImportarCommand()
    : Command({"importar",
               "DOC.xml",
               "De Tabulix a ITACA: escribe ResultadoTabulix<DOC>.xml",
               "Lee la solución de Tabulix (SOLUC) con las tablas de la exportación anterior y\n"
               "escribe ResultadoTabulix<DOC>.xml junto a DOC.xml, el documento de ITACA del "
               "que\n"
               "se exportó a Tabulix.\n",
               {{"--plantilla",
                 "CODIGO",
                 {"Plantilla horaria con la que Tabulix resolvió el horario",
                  "(si no: la de la última exportación a Tabulix)"}},
                {"--curso", "AÑO", {"Curso del resultado (si no: el del documento)"}},
                {"--idioma",
                 "IDIOMA",
                 {"valenciano (por omisión) o castellano: nombres de los días",
                  "de DIASHORAST, que se reconstruye"}},
                kXtempOption,
                {"--solucion-anterior",
                 "",
                 {"Importa SOLUC aunque sea anterior a la última exportación"}}}}) {}

int ImportarCommand::Run(const ParsedOptions& o) const {
  RunState state;
  Answers respuestas;
  respuestas.documento = o.OnlyPath("Indique un documento de ITACA.");
  if (auto c = o.Value("--curso")) {
    if (c->size() != 4 ||
        !std::all_of(c->begin(), c->end(), [](char d) { return d >= '0' && d <= '9'; })) {
      throw UsageError("--curso espera un año de cuatro cifras, como 2024 (se ha dado «" + *c +
                       "»).");
    }
    respuestas.curso = *c;
  }
  if (auto i = o.Value("--idioma")) state.idioma = LanguageText(*i);
  respuestas.solucionAnterior = o.Flag("--solucion-anterior");
  state.xtemp = WorkingFolder(o.Value("--xtemp"));
  // A missing working folder is named before the template its tables would
  // tell is asked for.
  CheckRunPaths(respuestas.documento, state.xtemp);
  if (auto p = o.Value("--plantilla")) {
    respuestas.plantilla = Utf8ToCp1252(*p);
  } else {
    respuestas.plantilla = PlantillaUltimaExportacion(state.xtemp);
    if (!respuestas.plantilla) {
      throw UsageError(
          "Indique la plantilla horaria con --plantilla CODIGO "
          "(velmora-cli plantillas DOC.xml las lista): la carpeta de trabajo no dice con "
          "cuál se exportó.");
    }
  }

  CliDialogs dialogos(respuestas);
  BImportarClick(state, dialogos);
  if (state.resultCode != 1) {
    // The run stopped at its own check: the document or SOLUC is not there.
    const auto& mensajes = dialogos.Mensajes();
    std::fprintf(stderr, "Error: %s\n  documento: %s\n  solución: %s\n",
                 mensajes.empty() ? "" : mensajes.back().c_str(),
                 respuestas.documento.string().c_str(),
                 (state.xtemp / "SOLUC.DBF").string().c_str());
    return 1;
  }

  // Where the result was written is the report's own line ("Documento
  // escrito: ..."), printed with the rest of the report below.
  std::printf("Sesiones de grupo escritas: %ld\n", FilasDe(state.report, "horarios_grupo"));
  std::printf("Sesiones de ocupaciones escritas: %ld\n",
              FilasDe(state.report, "horarios_ocupaciones"));
  // The rest of the report: the slots rebuilt, what was left out and why.
  Report resto = state.report;
  std::erase_if(resto.rows, [](const auto& fila) { return fila.first.starts_with("horarios_"); });
  std::fputs(resto.Text().c_str(), stdout);
  return 0;
}

}  // namespace velmora::cli
