#include "tabulix/undo.h"

#include <system_error>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"
#include "tabulix/run_journal.h"
#include "tabulix/run_lock.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

UndoSummary SummaryOf(const ConversionRecord& r) {
  return {r.descripcion, r.fecha, r.tablas, r.resultado, r.resultadoAnterior};
}

// Undo replaces files in the working folder and in the result's folder: a
// folder that cannot be written stops it before anything changes.
void CheckWritable(const fs::path& carpeta) {
  fs::path prueba;
  std::error_code ec;
  platform::File f = platform::File::CreateUnique(carpeta, kProbePrefix, prueba, ec);
  if (!f.IsOpen()) {
    throw Error("No se puede deshacer: no se puede escribir en la carpeta «" + PathText(carpeta) +
                "»: " + ReasonText(ec) + ". No se ha deshecho nada.");
  }
  f.Close();
  platform::RemoveFile(prueba, ec);
}

}  // namespace

std::optional<UndoSummary> LastConversion(const fs::path& xtemp) {
  // A run that committed and was killed before its journal became the undo
  // record is the last one: the next run finishes it.
  // One that Velmora did not write is no conversion to undo: the undo
  // itself says so, and why.
  try {
    for (const char* carpeta : {kJournalFolder, kUndoFolder}) {
      const auto r = ReadConversionRecord(xtemp / carpeta);
      if (r && r->confirmada) return SummaryOf(*r);
    }
  } catch (const Error&) {
  }
  return std::nullopt;
}

std::optional<UndoSummary> UndoLast(const fs::path& xtemp, std::string* aviso) {
  const RunLock cerrojo(xtemp);
  const Repair& reparado = cerrojo.Mended();
  if (aviso) *aviso = reparado.Notice();
  switch (reparado.tipo) {
    case Repair::Kind::kUndoFinished:
      return SummaryOf(reparado.registro);
    case Repair::Kind::kBefore:
      return std::nullopt;
    case Repair::Kind::kNothing:
    case Repair::Kind::kAfter:
      break;
  }
  const auto registro = ReadConversionRecord(xtemp / kUndoFolder);
  if (!registro || !registro->confirmada) return std::nullopt;
  try {
    // Those of a killed undo in the result's folder go too.
    if (registro->resultado) RemoveProbes(registro->resultado->parent_path());
    CheckWritable(xtemp);
    if (registro->resultado) CheckWritable(registro->resultado->parent_path());
    UndoConversion(xtemp, *registro);
  } catch (const Error& e) {
    // What the mend did before is told too.
    if (reparado.tipo == Repair::Kind::kNothing) throw;
    throw Error(WithMendNotice(e.what(), reparado.Notice()));
  }
  return SummaryOf(*registro);
}

}  // namespace velmora
