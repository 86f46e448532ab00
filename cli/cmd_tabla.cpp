// velmora-cli tabla: a dBASE table's fields and rows, as a table for a person
// or as CSV for a script. Texts are shown in UTF-8.
#include <algorithm>
#include <cstdio>

#include "cli/command.h"
#include "cli/commands.h"
#include "formats/dbf/dbf_table.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"

namespace velmora::cli {
namespace {

// A CP1252 text as UTF-8 that is safe on a terminal: control bytes, and the
// bytes that stand for C1 control characters, are shown escaped (\t, \x1B).
std::string Visible(std::string_view cp1252) {
  std::string seguro;
  for (char c : cp1252) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes below 0x20 and DEL are control characters. 0x81, 0x8D, 0x8F, 0x90 and 0x9D are the
    // five bytes CP1252 leaves undefined, so they are escaped too.
    const bool control =
        b < 0x20 || b == 0x7F || b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D;
    if (!control) {
      seguro += c;
    } else if (c == '\t') {
      seguro += "\\t";
    } else if (c == '\n') {
      seguro += "\\n";
    } else if (c == '\r') {
      seguro += "\\r";
    } else {
      // Other control bytes become \x and two upper-case hex digits. For ESC (0x1B), b >> 4 is 1
      // and b & 0xF is 11, giving \x1B.
      static const char kHex[] = "0123456789ABCDEF";
      seguro += "\\x";
      seguro += kHex[b >> 4];
      seguro += kHex[b & 0xF];
    }
  }
  // Escaping works on the CP1252 bytes, so the added backslashes and digits are ASCII and pass
  // through the conversion unchanged.
  return Cp1252ToUtf8(seguro);
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles each quote
// inside: a"b gives "a""b".
std::string Csv(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

}  // namespace

TablaCommand::TablaCommand()
    : Command({"tabla",
               N_("FICHERO.DBF"),
               N_("Muestra los campos y las filas de una tabla"),
               N_("Muestra los campos y las filas de una tabla dBASE (las filas borradas no).\n"),
               {{"--csv",
                 "",
                 {N_("Filas en CSV (separadas por comas, con una primera fila de nombres)")}}}}) {}

int TablaCommand::Run(const ParsedOptions& o) const {
  // The table is opened shared, read into memory whole and closed before anything is printed, so
  // the widths below can be measured over every row.
  Table tabla(o.OnlyPath(N_("Indique una tabla dBASE.")), OpenMode::Shared);
  const auto& campos = tabla.Fields();
  std::vector<std::vector<std::string>> filas;
  for (tabla.First(); !tabla.Eof(); tabla.Next()) {
    std::vector<std::string> fila;
    for (const auto& c : campos) fila.push_back(Visible(tabla.AsString(c.name)));
    filas.push_back(std::move(fila));
  }
  tabla.Close();

  // CSV output is a line of field names, then one line per row, with no padding.
  if (o.Flag("--csv")) {
    for (std::size_t i = 0; i < campos.size(); ++i) {
      std::printf("%s%s", i ? "," : "", Csv(Visible(campos[i].name)).c_str());
    }
    std::puts("");
    for (const auto& fila : filas) {
      for (std::size_t i = 0; i < fila.size(); ++i) {
        std::printf("%s%s", i ? "," : "", Csv(fila[i]).c_str());
      }
      std::puts("");
    }
    return 0;
  }

  std::printf("%s: %zu campos, %zu filas\n", o.positional[0].c_str(), campos.size(), filas.size());
  for (const auto& c : campos) {
    // Each field shows its name padded to 10, its type letter, its length in 3 columns and, when
    // it has decimals, a comma and their count.
    std::printf("  %-10s %c %3d", Visible(c.name).c_str(), c.type, c.length);
    if (c.decimals > 0) std::printf(",%d", c.decimals);
    std::puts("");
  }
  if (filas.empty()) return 0;
  std::vector<std::size_t> anchos;
  // Widths are counted in characters, not bytes, because accented letters take more than one byte
  // in UTF-8. Each width starts at its name's.
  for (const auto& c : campos) anchos.push_back(CharacterCount(Visible(c.name)));
  for (const auto& fila : filas) {
    for (std::size_t i = 0; i < fila.size(); ++i)
      anchos[i] = std::max(anchos[i], CharacterCount(fila[i]));
  }
  auto imprimir = [&](const std::vector<std::string>& valores) {
    std::string linea;
    for (std::size_t i = 0; i < valores.size(); ++i) {
      if (i) linea += " | ";
      linea += valores[i];
      // The last column is not padded, so lines carry no trailing blanks.
      if (i + 1 < valores.size()) linea += std::string(anchos[i] - CharacterCount(valores[i]), ' ');
    }
    std::puts(linea.c_str());
  };
  std::puts("");
  std::vector<std::string> nombres;
  for (const auto& c : campos) nombres.push_back(Visible(c.name));
  imprimir(nombres);
  // The rule under the names puts -+- where the rows have " | ", so the columns line up.
  std::string raya;
  for (std::size_t i = 0; i < anchos.size(); ++i)
    raya += (i ? "-+-" : "") + std::string(anchos[i], '-');
  std::puts(raya.c_str());
  for (const auto& fila : filas) imprimir(fila);
  return 0;
}

}  // namespace velmora::cli
