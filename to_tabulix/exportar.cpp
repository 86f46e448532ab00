// The ITACA to Tabulix run: the document, the template, the checks that keep a
// failed run from touching any table, then the ten steps in their fixed order.
#include "to_tabulix/exportar.h"

#include <algorithm>
#include <iterator>

#include "formats/dbf/table_set.h"
#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "itaca/centro_reader.h"
#include "run/crear_dias_horas.h"
#include "run/hours_list_check.h"
#include "run/report_names.h"
#include "run/run_frame.h"
#include "run/templates.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "tabulix/tables.h"
#include "tabulix/tables_in_use.h"
#include "tabulix/velmora_table.h"
#include "to_tabulix/document_check.h"
#include "to_tabulix/duplicates.h"
#include "to_tabulix/run_context.h"
#include "to_tabulix/school_check.h"
#include "to_tabulix/several_templates.h"
#include "to_tabulix/steps.h"

namespace velmora {
namespace {

// A template code that the document does not carry would empty the slots and
// the load, and the run would still report success.
void CheckChosenTemplate(const Centro& centro, const RunContext& ctx) {
  const PlantillasModel modelo(centro);
  const auto& codigos = modelo.Codes();
  if (std::find(codigos.begin(), codigos.end(), ctx.plantilla) != codigos.end()) return;
  std::string lista;
  for (const auto& c : codigos) lista += (lista.empty() ? "" : ", ") + Cp1252ToUtf8(c);
  throw Error("La plantilla horaria «" + Cp1252ToUtf8(ctx.plantilla) +
              "» no está en el documento «" + centro.file.filename().string() +
              "» (sus plantillas son: " + lista + "). No se ha modificado ninguna tabla.");
}

// What the way back checks its pieces against.
LastExport RunIdentity(const Centro& centro, const RunContext& ctx) {
  LastExport datos;
  datos.centro = centro.centro.codigo.Trimmed();
  datos.documento = PathText(centro.file.filename());
  datos.huella = FingerprintOf(centro.fingerprint);
  datos.plantilla = ctx.plantilla;
  datos.idioma = ctx.idioma;
  datos.fecha = ctx.Now();
  return datos;
}

}  // namespace

RunOutcome ConvertToTabulix(const RunRequest& request, Dialogs& dialogs) {
  return OutcomeOf(&ConvertToTabulix, request, dialogs);
}

void ConvertToTabulix(const RunRequest& request, Dialogs& dialogs, RunOutcome& outcome) {
  RunData run = StartRun(request, outcome);
  if (auto end = TakeDocument(run, request, dialogs, "No existe archivo")) {
    outcome.end = *end;
    Settle(run, outcome);
    return;
  }

  run.report.document = run.document;
  const Centro centro = ReadCentro(run.document);
  const bool hayPlantillas = !centro.plantillas_horario.empty();
  if (hayPlantillas) {
    // A template given by the request is taken as the chooser would hand it
    // back for that code.
    TemplateChoice eleccion =
        request.plantilla
            ? RunTemplateChooser(centro, request.plantilla, run.idioma, kTagItacaToTabulix)
            : dialogs.ChooseTemplate(centro, run.idioma, kTagItacaToTabulix);
    // Closed without Continuar: the run ends before anything is touched.
    if (eleccion.cancelled) {
      Settle(run, outcome);
      return;
    }
    run.plantilla = std::move(eleccion.codigo);
    run.idioma = std::move(eleccion.idioma);
    run.turno = std::move(eleccion.turno);
    run.horas = std::move(eleccion.horas);
  }
  Settle(run, outcome);

  {
    const Hourglass hourglass(dialogs);
    // One run at a time in the folder; what a killed run left is mended first.
    const RunLock cerrojo(run.xtemp);
    if (const std::string aviso = cerrojo.Notice(); !aviso.empty()) run.report.Notice(aviso);
    outcome.reparacion = cerrojo.Notice();
    // The run's tables: the steps open, create and delete them here, in
    // memory; they reach the folder together at the commit.
    TableSet tablas(run.xtemp);
    RunContext ctx(std::move(run), centro, dialogs, tablas);
    ctx.largos.SetStandIns(centro.originales);
    // Nothing is deleted before the run knows it can go through; whether it
    // can depends on the answer to the several-templates question.
    AskSeveralTemplates(ctx);
    if (hayPlantillas) CheckChosenTemplate(centro, ctx);
    CheckDocument(centro, {ctx.idioma, ctx.plantilla, ctx.todasLasPlantillas.value_or(false)});
    CheckSchool(centro, ctx, hayPlantillas);
    if (hayPlantillas) CheckHours(centro, ctx);
    CheckHoursList(centro, ctx);
    CheckTablesFree(ctx.xtemp);
    RunJournal diario(cerrojo, TablesTheRunWrites());
    WarnDuplicates(centro, ctx.plantilla, ctx.report);

    CrearProfesores(ctx);
    CrearCursosGrupos(ctx);
    CrearNombresAsignaturas(ctx);
    AnadirOcupaciones(ctx);
    CrearAulas(ctx);
    CrearAsignaciones(ctx);
    CargarHorariosGrupo(ctx);
    CargarHorariosOcupaciones(ctx);
    QuitarSinClases(ctx);
    CrearDiasHoras(ctx, tablas, ctx.report);
    LastExport identidad = RunIdentity(centro, ctx);
    identidad.largos = std::move(ctx.largos);
    WriteVelmoraTable(tablas, identidad);
    diario.RecordWrites(tablas);
    tablas.Commit();
    diario.Confirm("exportación a Tabulix de «" + PathText(ctx.document) + "»", identidad.fecha);
    NameTheRun(ctx.report, centro, RunDirection::ToTabulix, ctx.plantilla, identidad.fecha);
    run = std::move(static_cast<RunData&>(ctx));
  }

  FinishRun(run, dialogs, outcome);
}

}  // namespace velmora
