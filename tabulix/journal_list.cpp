/*
 * Writes and reads the sealed line lists of a run's journal. Each list ends with an "S" line that
 * holds the fingerprint algorithm's name and a 16-digit hex fingerprint of every line before it.
 * ListText builds the lines of a JournalList in the order T, F, R, A, W and seals them. ParseList
 * first checks the seal through OpenSealedLines, then reads the lines in three passes, so the
 * tables are known before the F and W entries are checked against them.
 */
#include "tabulix/journal_list.h"

#include <algorithm>
#include <cstdio>

#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/files/platform.h"
#include "formats/text/text.h"
#include "tabulix/tables.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kHexDigits = 16;

std::string Hex(std::uint64_t value) {
  char text[kHexDigits + 1];
  // %016llx writes lower-case hex, zero-padded to exactly 16 digits, which is the only form
  // FromHex reads back; the buffer holds those digits and the terminating NUL.
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
  return text;
}

std::optional<std::uint64_t> FromHex(std::string_view text) {
  // Upper-case digits, any other character, or a length other than 16 give nothing.
  if (text.size() != kHexDigits) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : text) {
    int digit;
    if (c >= '0' && c <= '9') {
      digit = c - '0';
    } else if (c >= 'a' && c <= 'f') {
      digit = c - 'a' + 10;
    } else {
      return std::nullopt;
    }
    // Each digit shifts four bits in, so 16 digits fill the 64 bits exactly.
    value = value << 4 | static_cast<std::uint64_t>(digit);
  }
  return value;
}

std::string SealLine(std::string_view lines) {
  // The fingerprint covers the lines byte for byte, including the final newline, so any changed
  // byte changes the seal.
  return "S " + std::string(kFingerprintAlgorithm) + " " + Hex(Fingerprint::Of(lines)) + "\n";
}

// A file of one of `tablas` by its bare name: no folder, no way out of it.
bool IsFileOfListedTable(const std::string& nombre, const std::vector<std::string>& tablas) {
  // A name with a slash, a backslash or a colon is refused before the platform is asked, so an
  // entry can name only a file in the working folder itself.
  if (nombre.find_first_of("/\\:") != std::string::npos) return false;
  return std::any_of(tablas.begin(), tablas.end(), [&](const std::string& tabla) {
    return platform::IsFileOfTable(nombre, tabla);
  });
}

bool IsWrittenTable(const std::string& tabla) {
  // The table names are compared exactly, with case counting.
  const std::vector<std::string> declaradas = TablesTheRunWrites();
  return std::find(declaradas.begin(), declaradas.end(), tabla) != declaradas.end();
}

}  // namespace

std::string SealLines(std::string_view lines) {
  return std::string(lines) + SealLine(lines);
}

std::optional<std::vector<std::pair<char, std::string>>> OpenSealedLines(std::string_view text) {
  // The search for the previous newline starts before the final one, so the last line is the seal,
  // and the lines before it end just after a newline.
  if (text.empty() || text.back() != '\n') return std::nullopt;
  const std::size_t inicio = text.rfind('\n', text.size() - 2);
  const std::size_t sello = inicio == std::string_view::npos ? 0 : inicio + 1;
  const std::string_view lineas = text.substr(0, sello);
  // Comparing against a freshly built seal line checks both the algorithm name and the
  // fingerprint.
  if (text.substr(sello) != SealLine(lineas)) return std::nullopt;
  std::vector<std::pair<char, std::string>> leidas;
  for (std::size_t i = 0; i < lineas.size();) {
    const std::size_t fin = lineas.find('\n', i);
    const std::string_view linea = lineas.substr(i, fin - i);
    // Each line needs a key character and a blank, and its value may be empty ("T " gives 'T' and
    // ""); a line with only a key refuses the whole text.
    if (linea.size() < 2 || linea[1] != ' ') return std::nullopt;
    leidas.emplace_back(linea[0], std::string(linea.substr(2)));
    i = fin + 1;
  }
  return leidas;
}

std::string ListText(const JournalList& lista) {
  std::string lineas;
  for (const std::string& t : lista.tablas) lineas += "T " + t + "\n";
  for (const std::string& f : lista.archivos) lineas += "F " + f + "\n";
  if (lista.resultado) lineas += "R " + PathText(*lista.resultado) + "\n";
  // The A line is written only together with an R line, because ParseList refuses a list that
  // keeps an earlier result without naming one.
  if (lista.resultado && lista.resultadoAnterior)
    lineas += "A " + std::string(kEarlierResultCopy) + "\n";
  for (const WrittenFile& w : lista.escritos)
    lineas += "W " + Hex(w.huella) + " " + w.nombre + "\n";
  return SealLines(lineas);
}

bool IsResultDocumentPath(const fs::path& file) {
  // The result takes its source's whole name after the prefix, extension
  // included: a document that is no ".xml" has a result that is none either.
  const std::string prefijo = FoldCase("ResultadoTabulix");
  const std::string nombre = FoldCase(PathText(file.filename()));
  // "/srv/ResultadoTabulixcentro.xml" is accepted, while a relative path, or a name that is only
  // "ResultadoTabulix" in any case, is refused.
  return file.is_absolute() && nombre.size() > prefijo.size() && nombre.rfind(prefijo, 0) == 0;
}

std::optional<JournalList> ParseList(std::string_view text, std::string& porQue) {
  const auto lineas = OpenSealedLines(text);
  if (!lineas) {
    porQue = "su lista no lleva la suma de comprobación que Velmora le pone, o no coincide";
    return std::nullopt;
  }
  JournalList lista;
  auto rechazar = [&](char clave, const std::string& valor, const std::string& motivo) {
    porQue = "su lista nombra «" + std::string(1, clave) + " " + valor + "», " + motivo;
    return std::nullopt;
  };
  // The tables come first: the files are checked against them.
  for (const auto& [clave, valor] : *lineas) {
    if (clave != 'T') continue;
    if (!IsWrittenTable(valor))
      return rechazar(clave, valor, "que no es una tabla que escriba Velmora");
    lista.tablas.push_back(valor);
  }
  for (const auto& [clave, valor] : *lineas) {
    switch (clave) {
      case 'T':
        break;
      case 'F':
        if (!IsFileOfListedTable(valor, lista.tablas))
          return rechazar(clave, valor, "que no es un archivo de las tablas de la carpeta");
        lista.archivos.push_back(valor);
        break;
      case 'R': {
        const fs::path resultado = PathFromUtf8(valor);
        // A second R line is refused just like a path that is not a result document.
        if (lista.resultado || !IsResultDocumentPath(resultado))
          return rechazar(clave, valor,
                          "que no es la ruta completa de un documento ResultadoTabulix*.xml");
        lista.resultado = resultado;
        break;
      }
      case 'A':
        if (valor != kEarlierResultCopy)
          return rechazar(clave, valor, "que no es la copia del resultado anterior");
        lista.resultadoAnterior = true;
        break;
      case 'W':
        break;
      default:
        return rechazar(clave, valor, "que no es una línea de un diario de Velmora");
    }
  }
  if (lista.resultadoAnterior && !lista.resultado) {
    porQue = "su lista guarda un resultado anterior sin nombrar el resultado";
    return std::nullopt;
  }
  // What the run writes: a table's file, or the result named above.
  for (const auto& [clave, valor] : *lineas) {
    if (clave != 'W') continue;
    // A W value must be 16 hex digits, a blank and a name, for example "0123456789abcdef
    // PROFT.DBF". The name must be a file of a listed table or exactly the R path's text.
    const bool separado = valor.size() > kHexDigits + 1 && valor[kHexDigits] == ' ';
    const auto huella = FromHex(std::string_view(valor).substr(0, kHexDigits));
    const std::string nombre = separado ? valor.substr(kHexDigits + 1) : "";
    const bool esResultado = lista.resultado && nombre == PathText(*lista.resultado);
    if (!separado || !huella || (!esResultado && !IsFileOfListedTable(nombre, lista.tablas))) {
      return rechazar(clave, valor, "que no es un archivo de las tablas ni el resultado");
    }
    lista.escritos.push_back({nombre, *huella});
  }
  return lista;
}

std::optional<std::uint64_t> WrittenFingerprint(const std::vector<WrittenFile>& escritos,
                                                std::string_view nombre) {
  // A table's file in any mix of capitals, as the folder spells it.
  const std::string buscado = FoldCase(nombre);
  std::optional<std::uint64_t> huella;
  for (const WrittenFile& w : escritos)
    if (w.nombre == nombre || FoldCase(w.nombre) == buscado) huella = w.huella;
  return huella;
}

}  // namespace velmora
