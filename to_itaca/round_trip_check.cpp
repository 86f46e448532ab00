/*
 * Reads what a working folder records of its last export and checks the round trip in a fixed
 * order: template, presence of the VELMORA record, school code, document fingerprint, then SOLUC's
 * age. A wrong template or school throws an Error whose text says no file was changed. A missing
 * record, damaged notes, an uncomparable hash or a changed document only add a notice. An older
 * SOLUC is put to the user.
 */
#include "to_itaca/round_trip_check.h"

#include <chrono>
#include <system_error>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "itaca/result_document.h"
#include "tabulix/velmora_table.h"

namespace velmora {

EarlierExport ReadEarlierExport(const std::filesystem::path& xtemp) {
  EarlierExport anterior;
  anterior.ultima = ReadVelmoraTable(xtemp);
  // The template is looked up with the record just read, so the two reads must keep this order.
  anterior.plantilla = LastExportTemplate(xtemp, anterior.ultima);
  return anterior;
}

void CheckRoundTrip(const RunData& state, const EarlierExport& anterior,
                    const std::string& codigoCentro, const std::string& huella, Dialogs& dialogs,
                    Report& report) {
  const std::string carpeta = PathText(state.xtemp);
  // This runs before the test for the record, so an absent VELMORA does not skip it. Both codes
  // are compared as raw CP1252 bytes and converted to UTF-8 only for the message.
  if (const auto& plantilla = anterior.plantilla; plantilla && *plantilla != state.plantilla) {
    throw Error("Las tablas de «" + carpeta + "» se escribieron para la plantilla horaria «" +
                Cp1252ToUtf8(*plantilla) + "», no para «" + Cp1252ToUtf8(state.plantilla) +
                "»: elija la plantilla «" + Cp1252ToUtf8(*plantilla) +
                "». No se ha modificado ningún archivo.");
  }
  const auto& ultima = anterior.ultima;
  // Without the record, the school, fingerprint and SOLUC-age checks cannot run: one notice stands
  // for all three, and the run goes on.
  if (!ultima) {
    report.Notice("las tablas de «" + carpeta +
                  "» las escribió una versión anterior de Velmora, que no anotaba de qué "
                  "documento venían: no se ha podido comprobar que el documento y la solución "
                  "correspondan a ellas");
    return;
  }
  // Damaged notes are only reported; the school check below still uses the same record.
  if (!ultima->notasDanadas.empty()) {
    report.Notice(PathText(TableFile(state.xtemp, kVelmoraTable).filename()) + " de «" + carpeta +
                  "» está dañada: " + ultima->notasDanadas +
                  ". No se han usado sus notas: los códigos cortados se han completado por su "
                  "comienzo con los del documento, como sin ella");
  }
  // An exact byte comparison: a code differing only in blanks or case counts as another school.
  if (ultima->centro != codigoCentro) {
    throw Error("El documento «" + PathText(state.document) + "» es del centro «" +
                Cp1252ToUtf8(codigoCentro) + "», pero las tablas de «" + carpeta +
                "» se escribieron desde el centro «" + Cp1252ToUtf8(ultima->centro) + "» (" +
                ultima->documento + "). No se ha modificado ningún archivo.");
  }
  if (!IsComparableFingerprint(ultima->huella)) {
    // Kept by an earlier version in another way: nothing is known either way.
    report.Notice("las tablas de «" + carpeta +
                  "» las escribió una versión anterior de Velmora, que anotaba el documento de "
                  "otra forma: no se ha podido comprobar si el documento es el mismo que se "
                  "exportó a Tabulix (" +
                  ExportDate(ultima->fecha) + ")");
  } else if (huella != ultima->huella) {
    report.Notice("el documento «" + PathText(state.document) +
                  "» ha cambiado desde la exportación a Tabulix (" + ExportDate(ultima->fecha) +
                  ", desde «" + ultima->documento + "»)");
  }
  // Separate error codes: if either time cannot be read, the age check is skipped rather than
  // stopping the run. With SOLUC at 10:00:00, VELMORA at 10:00:01 passes, but VELMORA at 10:00:03
  // makes SOLUC older and the user is asked. The dialog is shown only in that case.
  std::error_code ec1, ec2;
  const auto soluc = std::filesystem::last_write_time(TableFile(state.xtemp, "SOLUC"), ec1);
  const auto tablas = std::filesystem::last_write_time(TableFile(state.xtemp, kVelmoraTable), ec2);
  // A little leeway: a working folder copied as a whole gets new times in
  // the order of the copy.
  if (!ec1 && !ec2 && soluc + std::chrono::seconds(2) < tablas &&
      state.Ask(dialogs, {Question::EarlierSolution, {ExportDate(ultima->fecha)}}) != Answer::Yes) {
    throw Error(
        "No se ha importado la solución: SOLUC es anterior a la última exportación a "
        "Tabulix (" +
        ExportDate(ultima->fecha) + "). No se ha modificado ningún archivo.");
  }
}

}  // namespace velmora
