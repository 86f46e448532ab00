#include "tabulix/velmora_table.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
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
std::string ReadDocumentName(const std::string& valor) {
  const bool ascii =
      std::all_of(valor.begin(), valor.end(), [](char c) { return (c & 0x80) == 0; });
  if (!ascii && FindInvalidUtf8(valor) == std::string::npos) return valor;
  return Cp1252ToUtf8(valor);
}

// A value longer than VALOR goes on over the rows that follow its own, each
// named so, so that no code comes back cut.
constexpr const char* kContinued = "+";

// Appends the rows of one value: the first piece under its name, the rest
// under kContinued. A piece never ends in a blank, which a text field loses.
void AppendValue(velmoradbf::Table& tabla, const std::string& nombre, std::string_view valor,
                 const std::string& tablaNota = {}, const std::string& clave = {}) {
  const std::size_t tamano = static_cast<std::size_t>(SizeOf(velmoradbf::VALOR));
  std::string_view resto = valor;
  const char* nombreFila = nombre.c_str();
  do {
    std::size_t corte = std::min(resto.size(), tamano);
    while (corte < resto.size() && corte > 0 && resto[corte - 1] == ' ') --corte;
    if (corte == 0 && !resto.empty()) {
      throw Error("El valor «" + Cp1252ToUtf8(valor) + "» (" + nombre +
                  (tablaNota.empty() ? "" : " de " + tablaNota) + ") tiene más de " +
                  std::to_string(tamano) +
                  " blancos seguidos y no se puede guardar entero en VELMORA. No se ha "
                  "modificado ninguna tabla.");
    }
    tabla.Append();
    tabla.SetString(velmoradbf::NOMBRE, nombreFila);
    tabla.SetString(velmoradbf::VALOR, resto.substr(0, corte));
    if (!tablaNota.empty()) {
      tabla.SetString(velmoradbf::TABLA, tablaNota);
      tabla.SetString(velmoradbf::CLAVE, clave);
    }
    tabla.Post();
    resto.remove_prefix(corte);
    nombreFila = kContinued;
  } while (!resto.empty());
}

bool Exists(const std::filesystem::path& file) {
  std::error_code ec;
  return std::filesystem::is_regular_file(file, ec);
}

}  // namespace

std::string FingerprintOf(std::uint64_t fingerprint) {
  char valor[17];
  std::snprintf(valor, sizeof valor, "%016" PRIx64, fingerprint);
  return std::string(kFingerprintAlgorithm) + ":" + valor;
}

std::string FingerprintOf(const std::filesystem::path& file) {
  Fingerprint fingerprint;
  ReadFileBuffer(file, &fingerprint);
  return FingerprintOf(fingerprint.Value());
}

bool IsComparableFingerprint(std::string_view huella) {
  const std::string algoritmo = std::string(kFingerprintAlgorithm) + ":";
  return huella.size() > algoritmo.size() && huella.starts_with(algoritmo);
}

void WriteVelmoraTable(TableSet& tablas, const LastExport& datos) {
  // The table keeps the spelling its file had.
  const std::string nombre = PathText(tablas.File(kVelmoraTable).filename());
  tablas.Delete(kVelmoraTable);
  tablas.Create(nombre, layouts::VELMORA().fields);
  velmoradbf::Table tabla(tablas, OpenMode::Exclusive);
  tabla.Reserve(static_cast<long>(6 + datos.largos.Notes().size()));
  for (const auto& [nombre, valor] :
       {std::pair{kCentro, datos.centro}, std::pair{kDocumento, Utf8ToCp1252(datos.documento)},
        std::pair{kHuella, datos.huella}, std::pair{kPlantilla, datos.plantilla},
        std::pair{kIdioma, datos.idioma}, std::pair{kFecha, std::to_string(datos.fecha)}}) {
    AppendValue(tabla, nombre, valor);
  }
  for (const CutCodes::Note& n : datos.largos.Notes()) {
    AppendValue(tabla, n.campo, n.valor, n.tabla, n.clave);
  }
  tabla.Close();
}

std::optional<LastExport> ReadVelmoraTable(const std::filesystem::path& xtemp) {
  const auto file = TableFile(xtemp, kVelmoraTable);
  if (!Exists(file)) return std::nullopt;
  // Written by this version or an earlier one, which had no TABLA nor CLAVE.
  velmoradbf::Table tabla(file, OpenMode::Shared);
  LastExport datos;
  // Each value whole, its rows joined, in the order they came.
  std::vector<CutCodes::Note> valores;
  for (tabla.First(); !tabla.Eof(); tabla.Next()) {
    const std::string_view nombre = tabla.View(velmoradbf::NOMBRE);
    const std::string_view valor = tabla.View(velmoradbf::VALOR);
    if (nombre == kContinued && !valores.empty()) {
      valores.back().valor += valor;
      continue;
    }
    const bool nota = tabla.Has(velmoradbf::TABLA) && !tabla.View(velmoradbf::TABLA).empty();
    valores.push_back({nota ? tabla.AsString(velmoradbf::TABLA) : std::string(),
                       nota ? tabla.AsString(velmoradbf::CLAVE) : std::string(),
                       std::string(nombre), std::string(valor)});
  }
  for (CutCodes::Note& v : valores) {
    if (!v.tabla.empty()) {
      datos.largos.AddNote(std::move(v));
      continue;
    }
    const std::string& nombre = v.campo;
    const std::string& valor = v.valor;
    if (nombre == kCentro) datos.centro = valor;
    if (nombre == kDocumento) datos.documento = ReadDocumentName(valor);
    if (nombre == kHuella) datos.huella = valor;
    if (nombre == kPlantilla) datos.plantilla = valor;
    if (nombre == kIdioma) datos.idioma = valor;
    if (nombre == kFecha) datos.fecha = static_cast<std::time_t>(std::atoll(valor.c_str()));
  }
  return datos;
}

std::optional<std::string> LastExportTemplate(const std::filesystem::path& xtemp,
                                              const std::optional<LastExport>& ultima) {
  if (ultima && !ultima->plantilla.empty()) return ultima->plantilla;
  const auto diasHoras = TableFile(xtemp, "DIASHORAST");
  if (!Exists(diasHoras)) return std::nullopt;
  Table tabla(diasHoras, OpenMode::Shared);
  if (!tabla.HasField("PLANTILLA")) return std::nullopt;
  tabla.First();
  if (tabla.Eof()) return std::nullopt;
  return tabla.AsString("PLANTILLA");
}

}  // namespace velmora
