#pragma once
// What a run did: rows written per table, and every element or solution row
// that was left out, with the reason. Leaving a row out is what the
// conversion does; the report only lets the user see it. Texts are UTF-8.
#include <ctime>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

// What became of an item of the report: the heading it is listed under.
enum class ItemKind {
  NotConverted,  // left out of the result
  ToReview,      // in the result, but not as the source has it
  Unplaced,      // a row of the solution that Tabulix did not place
};

// The heading of the items of a kind: "No convertidos"...
const char* HeadingOf(ItemKind kind);

// One element or solution row of the report, field by field as a table shows
// it, and in one line as the text form gives it. A field the reporting step
// does not know is empty. Texts are UTF-8.
struct ReportItem {
  ItemKind kind = ItemKind::NotConverted;
  std::string day;        // "Martes"
  int dayNumber = 0;      // 1 (Monday) to 7, for sorting by day; 0 when unknown
  std::string session;    // "6.ª sesión"
  std::string group;      // "1ESOA"
  std::string subject;    // "9999 (Matemáticas)", "ocupación G1 (Guardia)"
  std::string teacher;    // "Ana García Pérez"
  std::string room;       // "A101"
  std::string what;       // what happened: "No se ha contado en la carga"
  std::string why;        // the reason: "La asignatura no está en los contenidos del documento"
  std::string reference;  // where it is: "[horario_grupo 4]", "[SOLUC fila 12]"
  std::string line;       // "<item>: <reason>: <what happened>. <reference>"
};

// An item from its line alone ("<item>: <reason>: <what happened>.
// <reference>"), for a step that names no fields: the element's name goes
// with the reason.
ReportItem ItemOfLine(ItemKind kind, std::string line);

// The direction of the run the report is of.
enum class RunDirection { None, ToTabulix, ToItaca };

struct Report {
  // What the saved report's header names: the school, the template, the
  // direction and the moment of the run.
  std::string school;
  std::string plantilla;
  RunDirection direction = RunDirection::None;
  std::time_t moment = 0;
  // The ITACA document the run read.
  std::filesystem::path document;
  // The document the run wrote (the way back to ITACA), empty otherwise.
  std::filesystem::path result;
  // Tables in the order they were first reported, with their row counts.
  // The result document's collections (horarios_grupo, horarios_ocupaciones)
  // count the sessions written into them.
  std::vector<std::pair<std::string, long>> rows;
  // One line per element or row left out, with the reason.
  std::vector<std::string> omitted;
  // Rows of the solution that Tabulix did not place.
  long unplaced = 0;
  // What the run did beside the conversion that the user must know of.
  std::vector<std::string> notices;
  // One line per element or row written, but not as the source has it, or
  // with something in it the user must look at.
  std::vector<std::string> changed;
  // Every item left out, to look at or not placed, field by field, in the
  // order reported; `omitted` and `changed` hold their lines.
  std::vector<ReportItem> items;

  void Clear();
  // Sets (or replaces) the number of rows of a table.
  void SetRows(std::string_view table, long count);
  // An element or row left out; by its line alone, or field by field. Each
  // item is one line: the control characters that its values carry (a line
  // break, an escape sequence) are kept escaped (VisibleText).
  void Omit(std::string line);
  void Omit(ReportItem item);
  void Notice(std::string line);
  // An element or row written, but to be looked at.
  void Change(std::string line);
  void Change(ReportItem item);
  // A row of the solution that Tabulix did not place: counted and named.
  void Unplaced(ReportItem item);
  // The items of a kind, in the order reported.
  std::vector<const ReportItem*> ItemsOf(ItemKind kind) const;
  // The whole report as text for a person: notices, rows per table, then
  // each item in one line under its heading.
  std::string Text() const;
  // A few lines for the final message: rows per table or sessions written,
  // where the result document was written, and how many items were left
  // out, are to be looked at, or noticed, if any.
  std::string Summary() const;
  // Whether anything of the source did not make it into the result.
  bool LeftOut() const { return !omitted.empty() || unplaced > 0; }
};

// Where the report is saved by default: beside the document, named after it
// ("centro.xml" gives "centro-informe.txt"), with the extension given.
std::filesystem::path ReportFileBeside(const std::filesystem::path& document,
                                       std::string_view extension = "txt");

}  // namespace velmora
