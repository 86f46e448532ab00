// The school-year chooser's list and its arrow keys.
#include <gtest/gtest.h>

#include "run/school_year.h"

namespace velmora {
namespace {

using Anyos = std::vector<std::string>;

TEST(SchoolYearChoice, ListsTheYearsAroundTheDocumentsAndTheCurrentYear) {
  struct Caso {
    const char* curso;
    int actual;
    Anyos anyos;
  };
  for (const Caso& c : {
           Caso{"2026", 2026, {"2023", "2024", "2025", "2026", "2027", "2028", "2029"}},
           Caso{" 2024-2025 ", 2026, {"2021", "2022", "2023", "2024", "2025", "2026", "2027"}},
           Caso{"2015", 2026, {"2012", "2013", "2014", "2015", "2016", "2017", "2018", "2026"}},
           Caso{"", 2026, {"2026"}},
           Caso{"curso", 2026, {"2026"}},
           Caso{"20245", 2026, {"2026"}},
       }) {
    SCOPED_TRACE(c.curso);
    SchoolYearChoice eleccion(c.curso, c.actual);
    EXPECT_EQ(eleccion.Years(), c.anyos);
    EXPECT_EQ(eleccion.Label(), c.curso);  // shown as the document has it
  }
}

TEST(SchoolYearChoice, ArrowsMoveFromTheTypedYear) {
  const SchoolYearChoice eleccion("2015", 2026);  // 2012 to 2018, and 2026
  struct Caso {
    const char* texto;
    int paso;
    std::optional<std::string> anyo;
  };
  for (const Caso& c : {
           Caso{"2015", 1, "2016"},
           Caso{"2015", -1, "2014"},
           Caso{"2021", 1, "2026"},  // typed, not in the list
           Caso{"2021", -1, "2018"},
           Caso{"2018", -1, "2017"},
           Caso{"2026", 1, std::nullopt},  // the end of the list
           Caso{"2012", -1, std::nullopt},
           Caso{"", 1, "2016"},  // nothing typed: from the year on show
           Caso{"abc", 1, "2012"},
           Caso{"abc", -1, "2026"},
       }) {
    SCOPED_TRACE(std::string(c.texto) + " " + std::to_string(c.paso));
    EXPECT_EQ(eleccion.Neighbour(c.texto, c.paso), c.anyo);
  }
}

// The label follows the box; a box emptied (or left with blanks) means the
// document's year again, as at the start, never an empty year.
TEST(SchoolYearChoice, AnEmptiedBoxGivesTheDocumentsYearBack) {
  struct Caso {
    const char* documento;
    std::vector<const char*> tecleado;
    const char* etiqueta;
  };
  for (const Caso& c : {
           Caso{"2015", {"2", "20", "202", "2025"}, "2025"},
           Caso{"2015", {"2", "20", "202", "2025", "202", "20", "2", ""}, "2015"},
           Caso{"2015", {"2025", "  "}, "2015"}, Caso{"2015-16", {"2018", ""}, "2015-16"},
           Caso{"", {"2025", ""}, ""},  // a document without a year stays without one
       }) {
    SCOPED_TRACE(c.documento);
    SchoolYearChoice eleccion(c.documento, 2026);
    for (const char* texto : c.tecleado) eleccion.SetText(texto);
    EXPECT_EQ(eleccion.Label(), c.etiqueta);
    EXPECT_EQ(eleccion.Close(), c.etiqueta);
  }
}

}  // namespace
}  // namespace velmora
