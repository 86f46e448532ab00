#include "tabulix/undo.h"

#include <fstream>
#include <system_error>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "tabulix/table_backup.h"

namespace velmora {

namespace fs = std::filesystem;

std::optional<Deshecho> DeshacerUltima(const fs::path& xtemp) {
  const fs::path guardado = xtemp / kCarpetaDeshacer;
  std::error_code ec;
  if (!fs::is_regular_file(guardado / kInfoDeshacer, ec)) return std::nullopt;

  Deshecho d;
  std::ifstream in(guardado / kInfoDeshacer, std::ios::binary);
  for (std::string linea; std::getline(in, linea);) {
    if (linea.size() < 2 || linea[1] != ' ') continue;
    const std::string valor = linea.substr(2);
    if (linea[0] == 'D') d.descripcion = valor;
    if (linea[0] == 'H') d.fecha = static_cast<std::time_t>(std::atoll(valor.c_str()));
    if (linea[0] == 'T') d.tablas.push_back(valor);
    if (linea[0] == 'R') d.resultado = PathFromUtf8(valor);
  }
  in.close();

  for (const std::string& tabla : d.tablas) {
    if (IsTableInUse(TableFile(xtemp, tabla))) {
      throw Error("La tabla " + tabla + " (" + PathText(TableFile(xtemp, tabla)) +
                  ") está en uso por otro programa; ciérrelo y vuelva a intentarlo. No se ha "
                  "deshecho nada.");
    }
  }
  // Each table as it was before the run: the run's files go, the kept ones
  // come back under their own names (a table that was not there stays away).
  bool todo = true;
  for (const std::string& tabla : d.tablas) {
    if (!DevolverTabla(xtemp, guardado, tabla)) todo = false;
  }
  if (d.resultado) {
    const fs::path anterior = guardado / kResultadoAnterior;
    d.resultadoAnterior = fs::is_regular_file(anterior, ec);
    if (d.resultadoAnterior) {
      fs::rename(anterior, *d.resultado, ec);
      if (ec) todo = false;
    } else {
      fs::remove(*d.resultado, ec);
    }
  }
  if (!todo) {
    throw Error(
        "No se han podido restaurar todos los archivos de la última conversión; la "
        "copia de los que faltan está en «" +
        PathText(guardado) + "».");
  }
  fs::remove_all(guardado, ec);
  return d;
}

}  // namespace velmora
