#include "tabulix/velmora_table.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <system_error>
#include <utility>

#include "formats/dbf/dbf_table.h"
#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "tabulix/tables.h"

namespace velmora {
namespace {

// One row per value: its name and its text.
constexpr const char* kCentro = "CENTRO";
constexpr const char* kDocumento = "DOCUMENTO";
constexpr const char* kHuella = "HUELLA";
constexpr const char* kPlantilla = "PLANTILLA";
constexpr const char* kIdioma = "IDIOMA";
constexpr const char* kFecha = "FECHA";

// The document's name is kept in CP1252, as every text of the tables. Tables
// written before stored its UTF-8 bytes: a value that is valid UTF-8 with
// bytes beyond ASCII is one of those, since a CP1252 name reads as valid
// UTF-8 only with pairs like "Ã©", which no real name holds.
std::string NombreDocumentoLeido(const std::string& valor) {
  const bool ascii =
      std::all_of(valor.begin(), valor.end(), [](char c) { return (c & 0x80) == 0; });
  if (!ascii && FindInvalidUtf8(valor) == std::string::npos) return valor;
  return Cp1252ToUtf8(valor);
}

bool Existe(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::string HuellaDe(std::uint64_t fingerprint) {
  char texto[17];
  std::snprintf(texto, sizeof texto, "%016" PRIx64, fingerprint);
  return texto;
}

std::string HuellaDe(const std::filesystem::path& file) {
  return HuellaDe(Fnv1a64(ReadFileBytes(file)));
}

void EscribirTablaVelmora(const std::filesystem::path& xtemp, const UltimaExportacion& datos) {
  const auto file = TableFile(xtemp, kTablaVelmora);
  DeleteTableFiles(xtemp, kTablaVelmora);
  Table::Create(file, layouts::VELMORA().fields);
  Table tabla(file, OpenMode::Exclusive);
  for (const auto& [nombre, valor] :
       {std::pair{kCentro, datos.centro}, std::pair{kDocumento, Utf8ToCp1252(datos.documento)},
        std::pair{kHuella, datos.huella}, std::pair{kPlantilla, datos.plantilla},
        std::pair{kIdioma, datos.idioma}, std::pair{kFecha, std::to_string(datos.fecha)}}) {
    tabla.Append();
    tabla.SetString("NOMBRE", nombre);
    tabla.SetString("VALOR", valor);
    tabla.Post();
  }
  for (const CodigosLargos::Nota& n : datos.largos.Notas()) {
    tabla.Append();
    tabla.SetString("NOMBRE", n.campo);
    tabla.SetString("VALOR", n.valor);
    tabla.SetString("TABLA", n.tabla);
    tabla.SetString("CLAVE", n.clave);
    tabla.Post();
  }
  tabla.Close();
}

std::optional<UltimaExportacion> LeerTablaVelmora(const std::filesystem::path& xtemp) {
  const auto file = TableFile(xtemp, kTablaVelmora);
  if (!Existe(file)) return std::nullopt;
  Table tabla(file, OpenMode::Shared);
  UltimaExportacion datos;
  for (tabla.First(); !tabla.Eof(); tabla.Next()) {
    const std::string nombre = tabla.AsString("NOMBRE");
    const std::string valor = tabla.AsString("VALOR");
    if (tabla.HasField("TABLA") && !tabla.AsString("TABLA").empty()) {
      datos.largos.Anotar({tabla.AsString("TABLA"), tabla.AsString("CLAVE"), nombre, valor});
      continue;
    }
    if (nombre == kCentro) datos.centro = valor;
    if (nombre == kDocumento) datos.documento = NombreDocumentoLeido(valor);
    if (nombre == kHuella) datos.huella = valor;
    if (nombre == kPlantilla) datos.plantilla = valor;
    if (nombre == kIdioma) datos.idioma = valor;
    if (nombre == kFecha) datos.fecha = static_cast<std::time_t>(std::atoll(valor.c_str()));
  }
  return datos;
}

std::optional<std::string> PlantillaUltimaExportacion(const std::filesystem::path& xtemp) {
  const auto datos = LeerTablaVelmora(xtemp);
  if (datos && !datos->plantilla.empty()) return datos->plantilla;
  const auto diasHoras = TableFile(xtemp, "DIASHORAST");
  if (!Existe(diasHoras)) return std::nullopt;
  Table tabla(diasHoras, OpenMode::Shared);
  if (!tabla.HasField("PLANTILLA")) return std::nullopt;
  tabla.First();
  if (tabla.Eof()) return std::nullopt;
  return tabla.AsString("PLANTILLA");
}

}  // namespace velmora
