#pragma once
// The checks the Tabulix to ITACA run makes before it writes anything: a
// document it can use, a template the document has, and tables it can read.
// Each failure is a velmora::Error that says what is wrong and where.
#include <filesystem>
#include <string>

#include "formats/dbf/dbf_table.h"
#include "itaca/centro.h"

namespace velmora {

// The school's identification in the source root, trimmed of blanks.
struct SchoolData {
  std::string codigo;
  std::string denominacion;
  std::string curso;
  std::string version;
};

// Reads codigo, denominacion, curso and version of /centro; a missing one is
// an error naming the attribute. A result of Velmora, given in place of the
// ITACA document it came from, is refused as such.
SchoolData ReadSchoolData(const Centro& fuente);

// The chosen code must be one of the document's templates: the slots that
// Tabulix solved against are rebuilt from it, and a code the document lacks
// (the empty code included) would leave no slot to find.
void CheckTemplate(const Centro& fuente, const std::string& plantilla);

// Every table of a solved working folder exists (DIASHORAST is rebuilt, so it
// need not), and no other program holds one of the eight open: Tabulix with
// any of them open may still be changing the solution. CURSOST and ASIGT are
// checked so, though the run does not open them.
void CheckTables(const std::filesystem::path& xtemp);

// The fields a table must have for the passes to read it.
void CheckFields(const Table& tabla, std::string_view nombre);

// Every day and slot of SOLUC is a number, so the passes cannot stop half-way.
void CheckSolucNumbers(Table& soluc);

}  // namespace velmora
