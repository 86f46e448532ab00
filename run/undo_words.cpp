/*
 * Turns an undo record into the texts the desktop programs show: the phrase naming a conversion,
 * built into both the question and the tooltip, and the account of what an undo put back.
 * WhatUndoWouldPutBack turns any std::exception from reading the record into nothing, so the undo
 * buttons get no error from it.
 */
#include "run/undo_words.h"

#include <exception>

#include "formats/files/file_bytes.h"
#include "itaca/result_document.h"
#include "tabulix/tables.h"

namespace velmora {

std::optional<UndoSummary> WhatUndoWouldPutBack(const std::filesystem::path& xtemp) {
  try {
    return LastConversion(xtemp);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}
namespace {

constexpr std::string_view kOpenQuote = "«";
constexpr std::string_view kCloseQuote = "»";

// A run describes its files by their whole path; a person knows them by name.
std::string NamesOnly(const std::string& descripcion) {
  std::string out;
  std::size_t from = 0;
  for (;;) {
    const std::size_t open = descripcion.find(kOpenQuote, from);
    if (open == std::string::npos) break;
    const std::size_t start = open + kOpenQuote.size();
    const std::size_t close = descripcion.find(kCloseQuote, start);
    // An opening quote without a closing one stops the scan, and the rest is appended unchanged.
    if (close == std::string::npos) break;
    const std::string path = descripcion.substr(start, close - start);
    // Either separator: a Windows path reads the same on every system.
    const std::size_t slash = path.find_last_of("/\\");
    out += descripcion.substr(from, start - from);
    out += slash == std::string::npos ? path : path.substr(slash + 1);
    // Resuming at the closing quote keeps it and the text after it. Only the path between the
    // quotes is cut to its last part, so «C:\XTEMP\centro.xml» becomes «centro.xml».
    from = close;
  }
  return out + descripcion.substr(from);
}

}  // namespace

std::string UndoPhrase(const UndoSummary& conversion) {
  // dd/mm/aaaa hh:mm: the seconds are of no use to a person.
  const std::string cuando = ExportDate(conversion.fecha).substr(0, 16);
  // A record kept without a description still has its time.
  if (conversion.descripcion.empty()) return "la última conversión, del " + cuando;
  return "la " + NamesOnly(conversion.descripcion) + " del " + cuando;
}

std::string UndoQuestion(const UndoSummary& conversion) {
  return "¿Deshacer " + UndoPhrase(conversion) + "?";
}

std::string UndoTooltip(const UndoSummary& conversion) {
  return "Deshace " + UndoPhrase(conversion);
}

std::string UndoneText(const std::optional<UndoSummary>& undone, const std::string& aviso,
                       const std::filesystem::path& xtemp) {
  std::string out;
  if (!aviso.empty()) out += "Aviso: " + aviso + ".\n";
  if (!undone) {
    // The wording depends on whether a notice came first: "nada" alone, "nada más" after a notice.
    out += (aviso.empty() ? "No hay nada que deshacer en «" : "No se ha deshecho nada más en «") +
           PathText(xtemp) + "».\n";
    return out;
  }
  out += "Se ha deshecho " + UndoPhrase(*undone) + ".\n";
  if (!undone->tablas.empty()) {
    out += "Tablas devueltas a como estaban antes:\n";
    for (const std::string& tabla : undone->tablas) out += "  " + TableLabel(tabla) + "\n";
  }
  // The result line is written only when the record names a result file; resultadoAnterior chooses
  // between saying it was restored and saying it was removed.
  if (undone->resultado) {
    out += (undone->resultadoAnterior ? "Resultado devuelto a como estaba antes: «"
                                      : "Resultado borrado (no había otro antes): «") +
           PathText(*undone->resultado) + "».\n";
  }
  return out;
}

}  // namespace velmora
