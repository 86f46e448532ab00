// The ITACA to Tabulix run: the document, the template, the checks that keep a
// failed run from touching any table, then the ten steps in their fixed order.
#include "to_tabulix/exportar.h"
#include "run/crear_dias_horas.h"

#include <algorithm>
#include <iterator>

#include "formats/dbf/table_set.h"
#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "itaca/centro_reader.h"
#include "run/hours_list_check.h"
#include "run/run_frame.h"
#include "run/templates.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "tabulix/tables.h"
#include "tabulix/tables_in_use.h"
#include "tabulix/velmora_table.h"
#include "to_tabulix/document_check.h"
#include "to_tabulix/duplicates.h"
#include "to_tabulix/pregunta_plantillas.h"
#include "to_tabulix/run_context.h"
#include "to_tabulix/school_check.h"
#include "to_tabulix/steps.h"

namespace velmora {
namespace {

// A template code that the document does not carry would empty the slots and
// the load, and the run would still report success.
void ComprobarPlantillaElegida(const Centro& centro, const RunState& state) {
  const PlantillasModel modelo(centro);
  const auto& codigos = modelo.Codigos();
  if (std::find(codigos.begin(), codigos.end(), state.plantilla) != codigos.end()) return;
  std::string lista;
  for (const auto& c : codigos) lista += (lista.empty() ? "" : ", ") + Cp1252ToUtf8(c);
  throw Error("La plantilla horaria «" + Cp1252ToUtf8(state.plantilla) +
              "» no está en el documento «" + centro.file.filename().string() +
              "» (sus plantillas son: " + lista + "). No se ha modificado ninguna tabla.");
}

// What the way back checks its pieces against.
UltimaExportacion Identidad(const Centro& centro, const RunState& state) {
  UltimaExportacion datos;
  datos.centro = centro.centro.codigo.Trimmed();
  datos.documento = PathText(centro.file.filename());
  datos.huella = HuellaDe(centro.fingerprint);
  datos.plantilla = state.plantilla;
  datos.idioma = state.idioma;
  datos.fecha = state.Now();
  return datos;
}

}  // namespace

void BExportarClick(RunState& state, Dialogs& dialogs) {
  state.report.Clear();
  state.listaCodigos.clear();
  state.listaNombres.clear();

  if (!ChooseExistingDocument(state, dialogs, "No existe archivo")) return;

  state.report.document = state.documentPath;
  const Centro centro = ReadCentro(state.documentPath);
  const bool hayPlantillas = !centro.plantillas_horario.empty();
  if (hayPlantillas) {
    TemplateChoice eleccion = dialogs.ChooseTemplate(centro, state.idioma, kTagItacaToTabulix);
    // Closed without Continuar: the run ends before anything is touched.
    if (eleccion.cancelled) return;
    state.plantilla = std::move(eleccion.codigo);
    state.idioma = std::move(eleccion.idioma);
    state.turno = std::move(eleccion.turno);
    state.horas = std::move(eleccion.horas);
  }

  {
    const Hourglass hourglass(dialogs);
    // One run at a time in the folder; what a killed run left is mended first.
    const RunLock cerrojo(state.xtemp);
    if (const std::string aviso = cerrojo.Aviso(); !aviso.empty()) state.report.Notice(aviso);
    // Nothing is deleted before the run knows it can go through; whether it
    // can depends on the answer to the several-templates question.
    PreguntarVariasPlantillas(centro, state, dialogs);
    if (hayPlantillas) ComprobarPlantillaElegida(centro, state);
    ComprobarDocumento(centro,
                       {state.idioma, state.plantilla, state.todasLasPlantillas.value_or(false)});
    ComprobarCentro(centro, state, hayPlantillas);
    if (hayPlantillas) ComprobarHoras(centro, state);
    ComprobarListaHoras(centro, state);
    ComprobarTablasLibres(state.xtemp);
    RunJournal diario(cerrojo, TablesTheRunWrites());
    AvisarDuplicados(centro, state, state.report);
    // The steps work on the tables in memory; they reach the folder together.
    TableSet tablas(state.xtemp);

    RunContext ctx{state, centro, dialogs, state.report};
    CrearProfesores(ctx);
    CrearCursosGrupos(ctx);
    CrearNombresAsignaturas(ctx);
    AnadirOcupaciones(ctx);
    CrearAulas(ctx);
    CrearAsignaciones(ctx);
    CargarHorariosGrupo(ctx);
    CargarHorariosOcupaciones(ctx);
    QuitarSinClases(ctx);
    CrearDiasHoras(state, state.report);
    UltimaExportacion identidad = Identidad(centro, state);
    identidad.largos = std::move(ctx.largos);
    EscribirTablaVelmora(state.xtemp, identidad);
    tablas.Commit();
    diario.Confirmar("exportación a Tabulix de «" + PathText(state.documentPath) + "»",
                     identidad.fecha);
  }

  FinishRun(state, dialogs);
}

}  // namespace velmora
