#pragma once
// What a run did: rows written per table, and every element or solution row
// that was left out, with the reason. Leaving a row out is what the
// conversion does; the report only lets the user see it. Texts are UTF-8.
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace velmora {

struct Report {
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
  // Rows of the solution that Tabulix did not place (counted, not listed).
  long unplaced = 0;
  // What the run did beside the conversion that the user must know of.
  std::vector<std::string> notices;
  // One line per element or row written, but not as the source has it, or
  // with something in it the user must look at.
  std::vector<std::string> changed;

  void Clear();
  // Sets (or replaces) the number of rows of a table.
  void SetRows(std::string_view table, long count);
  // Each item is one line: the control characters that its values carry
  // (a line break, an escape sequence) are kept escaped (VisibleText).
  void Omit(std::string line);
  void Notice(std::string line);
  void Change(std::string line);
  // The whole report as text for a person: notices, rows per table, then
  // what was left out.
  std::string Text() const;
  // A few lines for the final message: rows per table or sessions written,
  // where the result document was written, and how many items were left
  // out, are to be looked at, or noticed, if any.
  std::string Summary() const;
  // Whether anything of the source did not make it into the result.
  bool LeftOut() const { return !omitted.empty() || unplaced > 0; }
};

// Where the report is saved by default: beside the document, named after it
// ("centro.xml" gives "centro-informe.txt").
std::filesystem::path ReportFileBeside(const std::filesystem::path& document);

}  // namespace velmora
