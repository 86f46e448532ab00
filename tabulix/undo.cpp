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

Deshecho DeRegistro(const RegistroConversion& r) {
  return {r.descripcion, r.fecha, r.tablas, r.resultado, r.resultadoAnterior};
}

// Undo replaces files in the working folder and in the result's folder: a
// folder that cannot be written stops it before anything changes.
void ComprobarEscritura(const fs::path& carpeta) {
  fs::path prueba;
  std::error_code ec;
  platform::File f = platform::File::CreateUnique(carpeta, ".velmora-prueba-", prueba, ec);
  if (!f.IsOpen()) {
    throw Error("No se puede deshacer: no se puede escribir en la carpeta «" + PathText(carpeta) +
                "»: " + ReasonText(ec) + ". No se ha deshecho nada.");
  }
  f.Close();
  fs::remove(prueba, ec);
}

}  // namespace

std::optional<Deshecho> UltimaConversion(const fs::path& xtemp) {
  // A run that committed and was killed before its journal became the undo
  // record is the last one: the next run finishes it.
  for (const char* carpeta : {kCarpetaDiario, kCarpetaDeshacer}) {
    const auto r = LeerRegistro(xtemp / carpeta);
    if (r && r->confirmada) return DeRegistro(*r);
  }
  return std::nullopt;
}

std::optional<Deshecho> DeshacerUltima(const fs::path& xtemp, std::string* aviso) {
  const RunLock cerrojo(xtemp);
  const Reparacion& reparado = cerrojo.Reparado();
  if (aviso) *aviso = reparado.Aviso();
  switch (reparado.tipo) {
    case Reparacion::Tipo::kDeshacerTerminado:
      return DeRegistro(reparado.registro);
    case Reparacion::Tipo::kAntes:
      return std::nullopt;
    case Reparacion::Tipo::kNada:
    case Reparacion::Tipo::kDespues:
      break;
  }
  const auto registro = LeerRegistro(xtemp / kCarpetaDeshacer);
  if (!registro || !registro->confirmada) return std::nullopt;
  ComprobarEscritura(xtemp);
  if (registro->resultado) ComprobarEscritura(registro->resultado->parent_path());
  DeshacerRegistro(xtemp, *registro);
  return DeRegistro(*registro);
}

}  // namespace velmora
