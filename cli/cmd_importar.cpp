// velmora-cli importar: the Tabulix to ITACA run, with the answers of the
// windows given as options.
#include <algorithm>
#include <cstdio>

#include "cli/cli_dialogs.h"
#include "cli/command.h"
#include "cli/commands.h"
#include "formats/text/text.h"
#include "itaca/result_document.h"
#include "run/run_request.h"
#include "tabulix/working_folder.h"
#include "to_itaca/importar.h"

namespace velmora::cli {
namespace {

long RowsOf(const Report& report, const std::string& tabla) {
  for (const auto& [nombre, n] : report.rows) {
    if (nombre == tabla) return n;
  }
  return 0;
}

}  // namespace

ImportarCommand::ImportarCommand()
    : Command({"importar",
               N_("DOC.xml"),
               N_("De Tabulix a ITACA: escribe ResultadoTabulix<DOC>.xml"),
               N_("Lee la solución de Tabulix (SOLUC) con las tablas de la exportación anterior y\n"
                  "escribe ResultadoTabulix<DOC>.xml junto a DOC.xml, el documento de ITACA del "
                  "que\n"
                  "se exportó a Tabulix.\n"),
               {{"--plantilla",
                 N_("CODIGO"),
                 {N_("Plantilla horaria con la que Tabulix resolvió el horario"),
                  N_("(si no: la de la última exportación a Tabulix)")}},
                {"--curso", N_("AÑO"), {N_("Curso del resultado (si no: el del documento)")}},
                {"--idioma",
                 N_("IDIOMA"),
                 {N_("valenciano (por omisión) o castellano: nombres de los días"),
                  N_("de DIASHORAST, que se reconstruye")}},
                kXtempOption,
                {"--solucion-anterior",
                 "",
                 {N_("Importa SOLUC aunque sea anterior a la última exportación")}}}}) {}

int ImportarCommand::Run(const ParsedOptions& o) const {
  RunRequest request;
  Answers respuestas;
  const std::filesystem::path path = o.OnlyPath(N_("Indique un documento de ITACA."));
  request.document = path;
  if (auto c = o.Value("--curso")) {
    if (c->size() != 4 ||
        !std::all_of(c->begin(), c->end(), [](char d) { return d >= '0' && d <= '9'; })) {
      throw UsageError(
          Format(Tr("--curso espera un año de cuatro cifras, como 2024 (se ha dado «{1}»)."), *c));
    }
    request.cursoDestino = *c;
  }
  if (auto i = o.Value("--idioma")) request.idioma = LanguageText(*i);
  respuestas.solucionAnterior = o.Flag("--solucion-anterior");
  request.xtemp = WorkingFolder(o.Value("--xtemp"));
  // A missing working folder is named before the template its tables would
  // tell is asked for.
  CheckRunPaths(path, request.xtemp);
  // Without --plantilla the run takes the last export's, as the chooser
  // opens on it (CliDialogs).
  if (auto p = o.Value("--plantilla")) request.plantilla = Utf8ToCp1252(*p);

  CliDialogs dialogos(respuestas);
  const RunOutcome outcome = ConvertToItaca(request, dialogos);
  if (outcome.end != RunEnd::Finished) {
    // The run stopped at its own check: the document or SOLUC is not there.
    const auto& mensajes = dialogos.Messages();
    std::fprintf(stderr, "Error: %s\n  documento: %s\n  solución: %s\n",
                 mensajes.empty() ? "" : mensajes.back().c_str(), path.string().c_str(),
                 (request.xtemp / "SOLUC.DBF").string().c_str());
    return 1;
  }

  // Where the result was written is the report's own line ("Documento
  // escrito: ..."), printed with the rest of the report below.
  std::printf("Sesiones de grupo escritas: %ld\n", RowsOf(outcome.report, "horarios_grupo"));
  std::printf("Sesiones de ocupaciones escritas: %ld\n",
              RowsOf(outcome.report, "horarios_ocupaciones"));
  // The rest of the report: the slots rebuilt, what was left out and why.
  Report resto = outcome.report;
  std::erase_if(resto.rows, [](const auto& fila) { return fila.first.starts_with("horarios_"); });
  std::fputs(resto.Text().c_str(), stdout);
  return 0;
}

}  // namespace velmora::cli
