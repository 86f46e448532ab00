#include "tabulix/velmora_table.h"

#include <algorithm>
#include <cinttypes>
#include <cstdio>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"
#include "itaca/stand_in_codes.h"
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
// A hash of every note, in their order, so that a note changed, moved,
// added or taken away, or a row of one moved to another, is seen.
constexpr const char* kNotas = "NOTAS";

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
      // The blanks that fill the whole piece, and those after them.
      const std::size_t blancos = std::min(resto.find_first_not_of(' '), resto.size());
      throw Error("El valor «" + Cp1252ToUtf8(valor) + "» (" + nombre +
                  (tablaNota.empty() ? "" : " de " + tablaNota) + ") tiene " +
                  std::to_string(blancos) +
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

// The hash of the notes as VELMORA keeps it: each text of each note as its
// field keeps it, with its length before it, so that no two lists of notes
// give the same bytes.
std::string NotesFingerprint(const std::vector<CutCodes::Note>& notas) {
  const auto guardado = [](std::string_view texto, velmoradbf::Field campo) {
    return RTrim(Left(texto, SizeOf(campo)));
  };
  Fingerprint huella;
  for (const CutCodes::Note& n : notas) {
    for (const std::string& texto :
         {guardado(n.tabla, velmoradbf::TABLA), guardado(n.clave, velmoradbf::CLAVE),
          guardado(n.campo, velmoradbf::NOMBRE), n.valor}) {
      huella.Add(std::to_string(texto.size()) + ":");
      huella.Add(texto);
    }
  }
  return FingerprintOf(huella.Value());
}

// The size of the field a note names, as dBASE finds it; 0 when no table of
// the working folder has it.
int NotedFieldSize(std::string_view tabla, std::string_view campo) {
  const std::string buscado = FoldCase(Left(campo, 10));
  for (const TableLayout* layout : DeclaredTables()) {
    if (layout->name != tabla) continue;
    for (const FieldDef& f : layout->fields)
      if (FoldCase(Left(f.name, 10)) == buscado) return f.size;
  }
  return 0;
}

// What is wrong with one note, read whole: empty when it is sound. A note is
// written only for a code its field cut, or that CP1252 cannot hold, to a field of the working
// folder's tables, once for each row and field.
std::string NoteFault(const CutCodes::Note& n, std::set<std::string>& vistas) {
  const std::string nombre = "la nota de " + Cp1252ToUtf8(n.tabla) + "." + Cp1252ToUtf8(n.campo) +
                             " de la fila «" + Cp1252ToUtf8(n.clave) + "»";
  const int tamano = NotedFieldSize(n.tabla, n.campo);
  if (tamano == 0) return nombre + " no es de ningún campo de las tablas";
  // A code that CP1252 cannot hold is noted whole whatever its length.
  if (!LacksCp1252(n.valor) && n.valor.size() <= static_cast<std::size_t>(tamano)) {
    return nombre + " es un código que cabe en su campo, y no se cortó";
  }
  const std::string clave = n.tabla + '\0' + FoldCase(Left(n.campo, 10)) + '\0' + n.clave;
  if (!vistas.insert(std::move(clave)).second) return nombre + " está dos veces";
  return {};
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
  tabla.Reserve(static_cast<long>(7 + datos.largos.Notes().size()));
  for (const auto& [nombre, valor] :
       {std::pair{kCentro, datos.centro}, std::pair{kDocumento, Utf8ToCp1252(datos.documento)},
        std::pair{kHuella, datos.huella}, std::pair{kPlantilla, datos.plantilla},
        std::pair{kIdioma, datos.idioma}, std::pair{kFecha, std::to_string(datos.fecha)},
        std::pair{kNotas, NotesFingerprint(datos.largos.Notes())}}) {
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
  // Each value whole, its rows joined, in the order they came. A row that
  // goes on a note carries the note's table and key, as the note's own does.
  std::vector<CutCodes::Note> valores;
  std::string& dano = datos.notasDanadas;
  const bool conNotas = tabla.Has(velmoradbf::TABLA) && tabla.Has(velmoradbf::CLAVE);
  for (tabla.First(); !tabla.Eof(); tabla.Next()) {
    const std::string_view nombre = tabla.View(velmoradbf::NOMBRE);
    const std::string_view valor = tabla.View(velmoradbf::VALOR);
    const std::string_view tablaNota = conNotas ? tabla.View(velmoradbf::TABLA) : "";
    const std::string_view clave = conNotas ? tabla.View(velmoradbf::CLAVE) : "";
    if (nombre == kContinued) {
      if (valores.empty() || valores.back().tabla != tablaNota || valores.back().clave != clave) {
        if (dano.empty()) {
          dano = "su fila " + std::to_string(tabla.RecNo()) +
                 " sigue un valor que no está en la fila anterior";
        }
        continue;
      }
      valores.back().valor += valor;
      continue;
    }
    valores.push_back(
        {std::string(tablaNota), std::string(clave), std::string(nombre), std::string(valor)});
  }
  std::vector<CutCodes::Note> notas;
  std::optional<std::string> huellaNotas;
  for (CutCodes::Note& v : valores) {
    if (!v.tabla.empty()) {
      notas.push_back(std::move(v));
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
    if (nombre == kNotas) huellaNotas = valor;
  }
  // Each note, then all of them against their hash (tables written before
  // it was kept have none).
  std::set<std::string> vistas;
  for (const CutCodes::Note& n : notas) {
    if (!dano.empty()) break;
    dano = NoteFault(n, vistas);
  }
  if (dano.empty() && huellaNotas && *huellaNotas != NotesFingerprint(notas)) {
    dano =
        "sus notas de códigos cortados no son las que se escribieron (una fila se ha "
        "cambiado, movido, añadido o borrado)";
  }
  // A damaged table's notes would give codes back wrong: none is used.
  if (dano.empty()) {
    for (CutCodes::Note& n : notas) datos.largos.AddNote(std::move(n));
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
