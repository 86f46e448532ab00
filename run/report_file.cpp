/*
 * Writes the report as a saved file. Both forms start with the byte-order mark and the header
 * pairs of ReportHeader. The text form adds Report::Text, and every line end is then turned into
 * CR LF. The spreadsheet form writes one two-field line per header pair, a blank line, a column
 * heading line, one line per notice, then the items grouped by kind.
 */
#include "run/report_file.h"

#include "formats/files/file_bytes.h"
#include "itaca/result_document.h"

namespace velmora {
namespace {

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kEnd = "\r\n";

std::string DirectionText(RunDirection direction) {
  switch (direction) {
    case RunDirection::ToTabulix:
      return "de ITACA a Tabulix";
    case RunDirection::ToItaca:
      return "de Tabulix a ITACA";
    case RunDirection::None:
      break;
  }
  // RunDirection::None gives an empty direction.
  return "";
}

// Lines ended with CR LF.
std::string WithCrLf(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Existing CRs are dropped before each LF is expanded, so a CR LF in the text does not become
    // CR CR LF.
    if (c == '\r') continue;
    if (c == '\n')
      out += kEnd;
    else
      out += c;
  }
  return out;
}

void CsvLine(std::string& out, std::initializer_list<std::string_view> fields) {
  bool first = true;
  for (std::string_view field : fields) {
    // The separator goes before every field but the first. Each field is quoted by CsvField as
    // needed.
    if (!first) out += ';';
    out += CsvField(field);
    first = false;
  }
  out += kEnd;
}

}  // namespace

std::string_view ExtensionOf(ReportFormat format) {
  return format == ReportFormat::Spreadsheet ? "csv" : "txt";
}

std::vector<std::pair<std::string, std::string>> ReportHeader(const Report& report) {
  // An empty document path and a zero moment give empty values rather than text.
  return {{"Centro", report.school},
          {"Documento", report.document.empty() ? "" : PathText(report.document)},
          {"Plantilla horaria", report.plantilla},
          {"Sentido", DirectionText(report.direction)},
          {"Fecha y hora", report.moment == 0 ? "" : ExportDate(report.moment)}};
}

std::string CsvField(std::string_view field) {
  // Quoting is needed for a separator, a quote, CR or LF anywhere, or a space at either end.
  const bool quoted = field.find_first_of(";\"\r\n") != std::string_view::npos ||
                      (!field.empty() && (field.front() == ' ' || field.back() == ' '));
  if (!quoted) return std::string(field);
  std::string out = "\"";
  for (char c : field) {
    // Each quote is doubled inside the quotes: a"b becomes "a""b".
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string ReportFileText(const Report& report, ReportFormat format) {
  std::string out(kBom);
  if (format == ReportFormat::Text) {
    std::string text = "Informe de Velmora\n";
    for (const auto& [name, value] : ReportHeader(report)) text += name + ": " + value + "\n";
    text += "\n" + report.Text();
    return out + WithCrLf(text);
  }
  // The header lines have two fields each; the blank line after them sets them apart from the
  // table.
  for (const auto& [name, value] : ReportHeader(report)) CsvLine(out, {name, value});
  out += kEnd;
  CsvLine(out, {"Apartado", "Día", "Sesión", "Grupo", "Asignatura", "Profesor", "Aula",
                "Qué ha pasado", "Por qué", "Dónde"});
  for (const std::string& notice : report.notices)
    CsvLine(out, {"Aviso", "", "", "", "", "", "", notice, "", ""});
  // Items are grouped by kind in this fixed order; within a kind they keep the order they were
  // reported in.
  for (ItemKind kind : {ItemKind::NotConverted, ItemKind::ToReview, ItemKind::Unplaced}) {
    for (const ReportItem* i : report.ItemsOf(kind)) {
      CsvLine(out, {HeadingOf(kind), i->day, i->session, i->group, i->subject, i->teacher, i->room,
                    i->what, i->why, i->reference});
    }
  }
  return out;
}

}  // namespace velmora
