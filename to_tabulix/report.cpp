/*
 * Collects the run's report (row counts per table, notices, changed and omitted lines, unplaced
 * sessions) and renders them as text in a fixed order.
 */
#include "to_tabulix/report.h"

namespace velmora {

void Report::Clear() {
  rows.clear();
  omitted.clear();
  unplaced = 0;
  notices.clear();
  changed.clear();
}

void Report::SetRows(std::string_view table, long count) {
  // A table named again overwrites its count in place, so each table keeps the position it first
  // got.
  for (auto& [name, n] : rows) {
    if (name == table) {
      n = count;
      return;
    }
  }
  rows.emplace_back(std::string(table), count);
}

void Report::Omit(std::string line) {
  omitted.push_back(std::move(line));
}

void Report::Notice(std::string line) {
  notices.push_back(std::move(line));
}

void Report::Change(std::string line) {
  changed.push_back(std::move(line));
}

std::string Report::Text() const {
  std::string out;
  for (const auto& line : notices) out += "Aviso: " + line + "\n";
  for (const auto& [name, n] : rows) {
    // A count of one prints "fila"; any other count, zero included, prints "filas".
    out += name + ": " + std::to_string(n) + (n == 1 ? " fila\n" : " filas\n");
  }
  // Zero unplaced sessions print no line at all.
  if (unplaced > 0) {
    out += "Sesiones sin colocar en la solución: " + std::to_string(unplaced) + "\n";
  }
  if (!changed.empty()) {
    out += "Convertidos, pero revíselos (" + std::to_string(changed.size()) + "):\n";
    for (const auto& line : changed) out += "  " + line + "\n";
  }
  if (!omitted.empty()) {
    out += "Elementos no convertidos (" + std::to_string(omitted.size()) + "):\n";
    for (const auto& line : omitted) out += "  " + line + "\n";
  }
  return out;
}

}  // namespace velmora
