/*
 * Turns a report item into the cell texts and sort keys of the final report's table, and builds
 * the message shown once it is saved; SortKey falls back on CellText for every column but the day
 * and the session.
 */
#include <cstdio>
#include <cstdlib>

#include "ui/informe_layout.h"

namespace velmora::ui::informe {

std::string CellText(const ReportItem& item, int column) {
  switch (column) {
    case 0:
      return item.day;
    case 1:
      return item.session;
    case 2:
      return item.group;
    case 3:
      return item.subject;
    case 4:
      return item.teacher;
    case 5:
      return item.room;
    case 6:
      return item.what;
    case 7:
      if (item.reference.empty()) return item.why;
      // Why and reference are joined by one space only when both are present: "sin aula" with
      // "[horario_grupo 4]" gives "sin aula [horario_grupo 4]".
      return item.why.empty() ? item.reference : item.why + " " + item.reference;
    default:
      return {};
  }
}

std::string SortKey(const ReportItem& item, int column) {
  if (column == 0) return std::to_string(item.dayNumber) + item.day;
  if (column == 1) {
    // "6.ª sesión": six digits of its number first.
    char key[16];
    // strtol reads only the leading digits, so "10.ª sesión" gives "000010" and sorts after
    // "000009"; a session with no leading number gets "000000".
    std::snprintf(key, sizeof key, "%06ld", std::strtol(item.session.c_str(), nullptr, 10));
    return key + item.session;
  }
  return CellText(item, column);
}

std::string SavedText(const std::string& path) {
  return "Se ha guardado el informe en «" + path + "».";
}

}  // namespace velmora::ui::informe
