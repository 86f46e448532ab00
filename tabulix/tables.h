#pragma once
// Every table of the working folder, its fields declared once: name, kind
// and size, in the order Tabulix expects them. The steps create the tables
// from these, the way back checks the fields it reads against them, and the
// tests and tools build their tables from them.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "formats/dbf/dbf_table.h"

namespace velmora {

struct TableLayout {
  std::string name;
  // What it holds, in the school's words (UTF-8): how the report names it.
  std::string label;
  std::vector<FieldDef> fields;

  // The declared field of that name (as dBASE finds it: any case, cut to
  // 10 characters). A name the table does not declare is a fault of ours.
  const FieldDef& Field(std::string_view field) const;
  // These fields only, in the order given: for tables that need a few.
  std::vector<FieldDef> Only(const std::vector<std::string_view>& names) const;
};

namespace layouts {

// The tables the ITACA to Tabulix run writes.
const TableLayout& PROFT();
const TableLayout& CURSOST();
const TableLayout& GRUPOST();
const TableLayout& ASIGNOMT();
const TableLayout& AULAT();
const TableLayout& ASIGT();
const TableLayout& DIASHORAST();
// Velmora's own (see velmora_table.h).
const TableLayout& VELMORA();
// Tabulix's solution, as Tabulix writes it; the way back reads some of it.
const TableLayout& SOLUC();

}  // namespace layouts

// A table as the report names it: "Profesores (PROFT)". A name that is not
// one of these tables comes back as it is.
std::string TableLabel(std::string_view name);

// Writes `layout`'s table in `folder` anew: its old files go, and the table
// is created empty. Returns its file.
std::filesystem::path CreateEmptyTable(const std::filesystem::path& folder,
                                       const TableLayout& layout);

}  // namespace velmora
