/*
 * Collects what a run did and renders it for people. Steps report through SetRows, Notice, Omit,
 * Change and Unplaced. Omit, Change and Unplaced pass each item through Visible, force its kind,
 * and append it to items. Omit and Change also keep its escaped line in omitted or changed, while
 * Unplaced only counts it. ItemOfLine splits a one-line message into what, why and reference for
 * steps that give no fields. Text lists every line under its heading. Summary gives counts, and
 * uses LeftOut to decide whether to say nothing was left out.
 */
#include "run/report.h"

#include <cctype>

#include "formats/files/file_bytes.h"
#include "formats/text/text.h"
#include "tabulix/tables.h"

namespace velmora {
namespace {

// Tabulix tables are named in capitals; the result document's collections,
// which count sessions, in small letters.
bool IsCollection(const std::string& name) {
  // Only the first character decides; an empty name counts as a table.
  return !name.empty() && std::islower(static_cast<unsigned char>(name.front()));
}

std::string CollectionLabel(const std::string& name) {
  if (name == "horarios_grupo") return "de grupos";
  if (name == "horarios_ocupaciones") return "de ocupaciones";
  // Any other collection is labelled by its own name, as in "en horarios_x".
  return "en " + name;
}

std::string ResultLine(const std::filesystem::path& result) {
  return "Documento escrito: " + VisibleText(PathText(result));
}

// "Profesores (PROFT): 68", "Sesiones de grupos (horarios_grupo): 120".
std::string RowsLine(const std::string& name, long n) {
  // For example, ("horarios_grupo", 120) gives "Sesiones de grupos (horarios_grupo): 120", while
  // table names take their label from TableLabel.
  const std::string label = IsCollection(name)
                                ? "Sesiones " + CollectionLabel(name) + " (" + name + ")"
                                : TableLabel(name);
  return label + ": " + std::to_string(n);
}

// A text with its first letter in capitals; only a-z letters are raised.
std::string FirstCapital(std::string text) {
  // For example, "se omite" becomes "Se omite". An accented first letter is left as it is.
  if (!text.empty() && text.front() >= 'a' && text.front() <= 'z') text.front() -= 'a' - 'A';
  return text;
}

}  // namespace

const char* HeadingOf(ItemKind kind) {
  switch (kind) {
    case ItemKind::NotConverted:
      return "No convertidos";
    case ItemKind::ToReview:
      return "Convertidos, pero revíselos";
    case ItemKind::Unplaced:
      return "Sin colocar en la solución";
  }
  // Reached only for a value outside the enumeration.
  return "";
}

// An item whose every text is one line: the control characters its values
// carry (a line break, an escape sequence) shown escaped.
static ReportItem Visible(ReportItem item) {
  // The line is escaped too, so the lines kept in omitted and changed match the item's fields.
  for (std::string* text : {&item.day, &item.session, &item.group, &item.subject, &item.teacher,
                            &item.room, &item.what, &item.why, &item.reference, &item.line})
    *text = VisibleText(*text);
  return item;
}

ReportItem ItemOfLine(ItemKind kind, std::string line) {
  ReportItem item;
  item.kind = kind;
  std::string_view rest(line);
  // "<item>: <reason>: <what happened>. [<reference>]"
  if (rest.ends_with(']')) {
    // The reference keeps its brackets; open + 1 skips the space before '['. For example, "Grupo
    // 1A: no está: se omite. [horario_grupo 4]" gives the reference "[horario_grupo 4]".
    if (const auto open = rest.rfind(" ["); open != std::string_view::npos) {
      item.reference = rest.substr(open + 1);
      rest = rest.substr(0, open);
    }
  }
  // The full stop that ends the message is not part of what happened.
  if (rest.ends_with('.')) rest.remove_suffix(1);
  // Splitting at the last ": " keeps the element's name with the reason. In the example, why is
  // "Grupo 1A: no está" and what is "Se omite".
  const auto last = rest.rfind(": ");
  if (last == std::string_view::npos) {
    // With no ": " the whole rest is what, and its first letter is not raised.
    item.what = rest;
  } else {
    item.why = rest.substr(0, last);
    item.what = FirstCapital(std::string(rest.substr(last + 2)));
  }
  // The line keeps the whole text, reference and full stop included.
  item.line = std::move(line);
  return item;
}

void Report::Clear() {
  school.clear();
  plantilla.clear();
  direction = RunDirection::None;
  moment = 0;
  items.clear();
  document.clear();
  result.clear();
  rows.clear();
  omitted.clear();
  unplaced = 0;
  notices.clear();
  changed.clear();
}

void Report::SetRows(std::string_view table, long count) {
  // A linear search keeps tables in first-reported order; a second report of a table replaces its
  // count.
  for (auto& [name, n] : rows) {
    if (name == table) {
      n = count;
      return;
    }
  }
  rows.emplace_back(std::string(table), count);
}

void Report::Omit(std::string line) {
  Omit(ItemOfLine(ItemKind::NotConverted, std::move(line)));
}

void Report::Omit(ReportItem item) {
  // The kind is set after escaping, so a kind passed in by the caller is always overwritten.
  item = Visible(std::move(item));
  item.kind = ItemKind::NotConverted;
  omitted.push_back(item.line);
  items.push_back(std::move(item));
}

void Report::Notice(std::string line) {
  // Notices are lines only: they never enter items and count for no heading.
  notices.push_back(VisibleText(line));
}

void Report::Change(std::string line) {
  Change(ItemOfLine(ItemKind::ToReview, std::move(line)));
}

void Report::Change(ReportItem item) {
  item = Visible(std::move(item));
  item.kind = ItemKind::ToReview;
  changed.push_back(item.line);
  items.push_back(std::move(item));
}

void Report::Unplaced(ReportItem item) {
  item = Visible(std::move(item));
  item.kind = ItemKind::Unplaced;
  // Unplaced items keep no line vector; Text takes their lines from items.
  ++unplaced;
  items.push_back(std::move(item));
}

std::vector<const ReportItem*> Report::ItemsOf(ItemKind kind) const {
  // The pointers point into items, so they are invalidated when items grows or is cleared.
  std::vector<const ReportItem*> of;
  for (const ReportItem& item : items) {
    if (item.kind == kind) of.push_back(&item);
  }
  return of;
}

// Order: notices, the result document, rows per table, the unplaced count, then the items to
// review, those not converted, and those not placed.
std::string Report::Text() const {
  std::string out;
  for (const auto& line : notices) out += "Aviso: " + line + "\n";
  if (!result.empty()) out += ResultLine(result) + "\n";
  for (const auto& [name, n] : rows) {
    out += RowsLine(name, n) + "\n";
  }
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
  if (const auto sinColocar = ItemsOf(ItemKind::Unplaced); !sinColocar.empty()) {
    out += std::string(HeadingOf(ItemKind::Unplaced)) + " (" + std::to_string(sinColocar.size()) +
           "):\n";
    for (const ReportItem* item : sinColocar) out += "  " + item->line + "\n";
  }
  return out;
}

std::string Report::Summary() const {
  std::string tables;
  std::string sessions;
  for (const auto& [name, n] : rows) {
    if (IsCollection(name)) {
      sessions += (sessions.empty() ? "" : ", ") + std::to_string(n) + " " + CollectionLabel(name);
    } else {
      tables += (tables.empty() ? "" : ", ") + RowsLine(name, n);
    }
  }
  std::string out;
  // Tables and collections are listed apart: "Filas escritas" names each table with its label, and
  // "Sesiones escritas" names the counts per collection.
  if (!tables.empty()) out += "Filas escritas: " + tables + ".\n";
  if (!sessions.empty()) out += "Sesiones escritas: " + sessions + ".\n";
  if (!result.empty()) out += ResultLine(result) + "\n";
  if (!omitted.empty()) {
    out += "Elementos no convertidos: " + std::to_string(omitted.size()) + ".\n";
  }
  if (unplaced > 0) {
    out += "Sesiones sin colocar en la solución: " + std::to_string(unplaced) + ".\n";
  }
  // Shown only when nothing was omitted and nothing was unplaced. Items to review do not prevent
  // it.
  if (!LeftOut()) out += "No se ha dejado nada fuera.\n";
  if (!changed.empty()) {
    out += "Convertidos, pero revíselos: " + std::to_string(changed.size()) + ".\n";
  }
  if (!notices.empty()) out += "Avisos: " + std::to_string(notices.size()) + ".\n";
  return out;
}

std::filesystem::path ReportFileBeside(const std::filesystem::path& document,
                                       std::string_view extension) {
  std::filesystem::path file = document;
  // The directory is kept and the extension dropped, so "dir/centro.xml" with "csv" gives
  // "dir/centro-informe.csv".
  file.replace_filename(document.stem());
  file += "-informe.";
  file += extension;
  return file;
}

}  // namespace velmora
