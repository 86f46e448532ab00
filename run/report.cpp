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
  return !name.empty() && std::islower(static_cast<unsigned char>(name.front()));
}

std::string CollectionLabel(const std::string& name) {
  if (name == "horarios_grupo") return "de grupos";
  if (name == "horarios_ocupaciones") return "de ocupaciones";
  return "en " + name;
}

std::string ResultLine(const std::filesystem::path& result) {
  return "Documento escrito: " + VisibleText(PathText(result));
}

// "Profesores (PROFT): 68", "Sesiones de grupos (horarios_grupo): 120".
std::string RowsLine(const std::string& name, long n) {
  const std::string label = IsCollection(name)
                                ? "Sesiones " + CollectionLabel(name) + " (" + name + ")"
                                : TableLabel(name);
  return label + ": " + std::to_string(n);
}

}  // namespace

void Report::Clear() {
  document.clear();
  result.clear();
  rows.clear();
  omitted.clear();
  unplaced = 0;
  notices.clear();
  changed.clear();
}

void Report::SetRows(std::string_view table, long count) {
  for (auto& [name, n] : rows) {
    if (name == table) {
      n = count;
      return;
    }
  }
  rows.emplace_back(std::string(table), count);
}

void Report::Omit(std::string line) {
  omitted.push_back(VisibleText(line));
}

void Report::Notice(std::string line) {
  notices.push_back(VisibleText(line));
}

void Report::Change(std::string line) {
  changed.push_back(VisibleText(line));
}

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
  if (!tables.empty()) out += "Filas escritas: " + tables + ".\n";
  if (!sessions.empty()) out += "Sesiones escritas: " + sessions + ".\n";
  if (!result.empty()) out += ResultLine(result) + "\n";
  if (!omitted.empty()) {
    out += "Elementos no convertidos: " + std::to_string(omitted.size()) + ".\n";
  }
  if (unplaced > 0) {
    out += "Sesiones sin colocar en la solución: " + std::to_string(unplaced) + ".\n";
  }
  if (!LeftOut()) out += "No se ha dejado nada fuera.\n";
  if (!changed.empty()) {
    out += "Convertidos, pero revíselos: " + std::to_string(changed.size()) + ".\n";
  }
  if (!notices.empty()) out += "Avisos: " + std::to_string(notices.size()) + ".\n";
  return out;
}

std::filesystem::path ReportFileBeside(const std::filesystem::path& document) {
  std::filesystem::path file = document;
  file.replace_filename(document.stem());
  file += "-informe.txt";
  return file;
}

}  // namespace velmora
