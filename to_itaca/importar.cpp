#include "to_itaca/importar.h"

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"
#include "formats/files/atomic_write.h"
#include "formats/files/file_bytes.h"
#include "formats/xml/xml_document.h"
#include "itaca/centro_reader.h"
#include "itaca/result_document.h"
#include "run/crear_dias_horas.h"
#include "run/hours_list_check.h"
#include "run/report_names.h"
#include "run/run_frame.h"
#include "run/templates.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"
#include "tabulix/velmora_table.h"
#include "to_itaca/exportar_horarios.h"
#include "to_itaca/input_check.h"
#include "to_itaca/round_trip_check.h"
#include "to_itaca/source_codes.h"
#include "to_itaca/unknown_references.h"

namespace velmora {

namespace {

const char* const kNoticeMessage =
    "Deberá Abrir el fichero XML de ITACA,\r\n"
    "desde el cual realizó la Importación a Tabulix";
const char* const kNoInputMessage = "No existe archivo XML o Solución.";

Table OpenTable(TableSet& tablas, std::string_view nombre) {
  Table tabla = tablas.Open(nombre, OpenMode::Exclusive);
  CheckFields(tabla, nombre);
  return tabla;
}

}  // namespace

RunOutcome ConvertToItaca(const RunRequest& request, Dialogs& dialogs) {
  return OutcomeOf(&ConvertToItaca, request, dialogs);
}

void ConvertToItaca(const RunRequest& request, Dialogs& dialogs, RunOutcome& outcome) {
  RunData run = StartRun(request, outcome);
  Report& report = run.report;

  dialogs.Inform(kNoticeMessage);
  if (auto end =
          TakeDocument(run, request, dialogs, kNoInputMessage, {TableFile(run.xtemp, "SOLUC")})) {
    outcome.end = *end;
    Settle(run, outcome);
    return;
  }

  // The source is read and checked before anything is asked or written: a
  // document that cannot be used stops the run here with its reason.
  report.document = run.document;
  const Centro fuente = ReadCentro(run.document);
  const SchoolData centro = ReadSchoolData(fuente);

  // The folder is held from the first table read on until the result is
  // confirmed, and released before the final message: its undo, or
  // velmora-cli deshacer, may then take the folder while it is open.
  {
    // One run at a time in the folder, from the first table read on; what a
    // killed run left is mended first, and the tables are read as it leaves them.
    const RunLock cerrojo(run.xtemp);
    if (const std::string aviso = cerrojo.Notice(); !aviso.empty()) report.Notice(aviso);
    outcome.reparacion = cerrojo.Notice();
    // What the tables say of the export they came from, read once: the
    // chooser, the checks and the passes all see this one view of it.
    EarlierExport anterior = ReadEarlierExport(run.xtemp);

    // The template chooser in its Tabulix to ITACA mode: its code and hours
    // list; the language stays the main window's.
    // It opens on the template the tables were written for; a template given
    // by the request is taken as the chooser would hand it back for that code.
    TemplateChoice eleccion =
        request.plantilla
            ? RunTemplateChooser(fuente, request.plantilla, run.idioma, kTagTabulixToItaca)
            : dialogs.ChooseTemplateStartingOn(fuente, run.idioma, kTagTabulixToItaca,
                                               anterior.plantilla.value_or(""));
    // Closed without Continuar: the run ends before anything is touched.
    if (eleccion.cancelled) {
      Settle(run, outcome);
      return;
    }
    run.plantilla = eleccion.codigo;
    run.horas = std::move(eleccion.horas);
    Settle(run, outcome);

    // DIASHORAST is rebuilt from the chosen template; with a code the document
    // lacks it would lose the slots Tabulix solved against.
    CheckTemplate(fuente, run.plantilla);
    CheckHoursList(fuente, run);
    CheckHours(fuente, run);
    CheckTables(run.xtemp);

    Hourglass hourglass(dialogs);
    // DIASHORAST and the result are journaled before any table is opened.
    RunJournal diario(cerrojo, {"DIASHORAST"});
    // The pieces are checked against the tables as the last finished run left
    // them; a stop here puts DIASHORAST back untouched.
    CheckRoundTrip(run, anterior, centro.codigo, FingerprintOf(fuente.fingerprint), dialogs,
                   report);

    // The run's tables: the passes read them through the set, and DIASHORAST
    // is rebuilt in it, in memory, and reaches the folder when they are over.
    TableSet tablas(run.xtemp);
    // Only the tables the passes read are opened, for exclusive use, in this
    // order; each is checked for its fields, and SOLUC for numbers in its days
    // and slots, before DIASHORAST is replaced.
    Table soluc = OpenTable(tablas, "SOLUC");
    CheckSolucNumbers(soluc);
    Table grupos = OpenTable(tablas, "GRUPOST");
    Table profesores = OpenTable(tablas, "PROFT");
    Table aulas = OpenTable(tablas, "AULAT");
    Table nombres = OpenTable(tablas, "ASIGNOMT");
    CrearDiasHoras(run, tablas, report);
    Table tramos = OpenTable(tablas, "DIASHORAST");

    // A school year given by the request is taken as the chooser would hand
    // it back.
    const std::optional<std::string> curso =
        request.cursoDestino ? request.cursoDestino : dialogs.ChooseSchoolYear(centro.curso);
    // Closed without Continuar: DIASHORAST, rebuilt in memory only, is dropped
    // and its backup put back; no result is written.
    if (!curso) return;
    outcome.cursoDestino = *curso;

    const std::time_t ahora = run.Now();
    SourceCodes codigos = SourceCodes::Read(fuente);
    // Damaged notes are not used, as when there is no VELMORA (CheckRoundTrip
    // has said so).
    if (anterior.ultima && anterior.ultima->notasDanadas.empty()) {
      codigos.largos = std::move(anterior.ultima->largos);
    }
    const TemplateSessions sesiones = ReadTemplateSessions(fuente, run.plantilla);
    // The result keeps the source's prolog in place of its root.
    XmlDocument doc = XmlDocument::FromProlog(fuente.prolog);
    XmlOut raiz = doc.ReplaceRoot("centro");
    raiz.SetAttribute("codigo", centro.codigo);
    raiz.SetAttribute("denominacion", centro.denominacion);
    raiz.SetAttribute("curso", *curso);
    raiz.SetAttribute("fecha_exportacion", ExportDate(ahora));
    raiz.SetAttribute("version", centro.version);

    WarnUnknownReferences(fuente, run.plantilla, report);
    SolutionPasses pasadas{raiz,  run.plantilla, soluc,  grupos,  nombres,  profesores,
                           aulas, tramos,        report, codigos, &sesiones};
    ExportarHorariosGrupo(pasadas);
    ExportarHorariosOcupaciones(pasadas);

    for (Table* tabla : {&soluc, &grupos, &profesores, &aulas, &nombres, &tramos}) tabla->Close();
    diario.RecordWrites(tablas);
    tablas.Commit();

    const auto resultado = ResultPath(run.document);
    const std::string escrito = doc.Bytes(resultado);
    diario.BackUpResult(resultado, escrito);
    WriteFileAtomically(resultado, escrito);
    diario.Confirm("importación a ITACA en «" + PathText(resultado) + "»", ahora);
    report.result = resultado;
    NameTheRun(report, fuente, RunDirection::ToItaca, run.plantilla, ahora);
  }

  FinishRun(run, dialogs, outcome);
}

}  // namespace velmora
