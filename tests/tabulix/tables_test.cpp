// The declared tables as the engine makes them: every layout is one the
// engine accepts, its fields distinct once cut to dBASE's ten characters.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "formats/dbf/dbf_table.h"
#include "tabulix/tables.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

using velmora::testing::TempFolder;

TEST(TableLayouts, EachTableIsCreatedWithItsFieldsInTheirOrder) {
  TempFolder dir;
  for (const TableLayout* layout :
       {&layouts::PROFT(), &layouts::CURSOST(), &layouts::GRUPOST(), &layouts::ASIGNOMT(),
        &layouts::AULAT(), &layouts::ASIGT(), &layouts::DIASHORAST(), &layouts::VELMORA(),
        &layouts::SOLUC()}) {
    SCOPED_TRACE(layout->name);
    const auto file = TableFile(dir.Path(), layout->name);
    Table::Create(file, layout->fields);
    const Table t(file, OpenMode::Shared);
    // The same count as declared: cutting a name to ten characters must not merge two fields.
    ASSERT_EQ(t.Fields().size(), layout->fields.size());
    for (std::size_t i = 0; i < layout->fields.size(); ++i) {
      const FieldDef& declared = layout->fields[i];
      // The file keeps at most ten characters of a name, so the declared name is compared cut to
      // ten: "ABREV_ITACA" reads back as "ABREV_ITAC".
      EXPECT_EQ(t.Fields()[i].name, declared.name.substr(0, 10));
      // Only text fields have their size checked, looked up by the full declared name.
      if (declared.kind == FieldKind::Text) {
        EXPECT_EQ(t.FieldSize(declared.name), declared.size);
      }
    }
  }
}

TEST(TableLayouts, OnlyTakesDeclaredFieldsInTheOrderAsked) {
  // The lookup ignores case, so "abrev_itaca" gives the declared "ABREV_ITACA". The result follows
  // the order asked, not the layout's order.
  const auto some = layouts::AULAT().Only({"abrev_itaca", "ABREV"});
  ASSERT_EQ(some.size(), 2u);
  EXPECT_EQ(some[0].name, "ABREV_ITACA");
  EXPECT_EQ(some[1].name, "ABREV");
  // The test expects one undeclared name among the asked ones to throw logic_error for the whole
  // call, with no partial result.
  EXPECT_THROW(layouts::AULAT().Only({"ABREV", "AULA"}), std::logic_error);
}

}  // namespace
}  // namespace velmora
