// DIASHORAST from the hours list.
#include "run/crear_dias_horas.h"
#include "run/run_data.h"
#include "tests/to_tabulix/exportar_util.h"
#include "to_tabulix/steps.h"

namespace velmora::testing::exportar {
namespace {

// Holds one school folder, run state and report per test. A test that calls Crear twice on one
// Dias writes over the same DIASHORAST.
struct Dias {
  School escuela;
  RunData state{RunRequest{}};
  Report report;

  // Fills the state's hour list, language and template, runs the step, and returns DIASHORAST's
  // rows as read back from the school's temporary folder. An Error from the step is rethrown after
  // the set is committed.
  std::vector<RowValues> Crear(const std::vector<HourSlot>& horas, const std::string& idioma,
                               const std::string& plantilla = "P") {
    state.xtemp = escuela.Xtemp();
    state.horas.clear();
    // Each text goes through Cp before entering the state, as do the language and the template.
    for (const auto& h : horas) state.horas.push_back({Cp(h.orden), Cp(h.desde), Cp(h.hasta)});
    state.idioma = Cp(idioma);
    state.plantilla = Cp(plantilla);
    // What the set holds is written even when the step stops, so that a
    // table it deleted before stopping would show in the folder.
    TableSet tablas(escuela.Xtemp());
    try {
      CrearDiasHoras(state, tablas, report);
    } catch (const Error&) {
      tablas.Commit();
      throw;
    }
    tablas.Commit();
    return ReadRows(escuela.Xtemp(), "DIASHORAST");
  }
};

// One hour entry gives one row per day of the week, seven in all, and the report counts them.
TEST(CrearDiasHoras, OneEntryGivesSevenDays) {
  Dias d;
  const auto filas = d.Crear({{"1", "08:00", "08:55"}}, "CASTELLANO");
  EXPECT_EQ(FieldNames(d.escuela.Xtemp(), "DIASHORAST"),
            (std::vector<std::string>{"DIHO C 10", "CODDIHO C 10", "DIA C 20", "TEXTODIA C 20",
                                      "HORA C 8", "TEXTOHOR C 15", "HORADESDE C 8", "HORAHASTA C 8",
                                      "MINUTOS C 8", "SESION_ORD N 11", "PLANTILLA C 20"}));
  ASSERT_EQ(filas.size(), 7u);
  // DIHO is the day followed by the hour, "11" for day 1 and hour 1. MINUTOS is 08:55 minus 08:00,
  // i.e. 55. CODDIHO stays empty.
  EXPECT_EQ(filas[0], (RowValues{{"DIHO", "11"},
                                 {"CODDIHO", ""},
                                 {"DIA", "1"},
                                 {"TEXTODIA", "Lunes"},
                                 {"HORA", "1"},
                                 {"TEXTOHOR", "1"},
                                 {"HORADESDE", "08:00"},
                                 {"HORAHASTA", "08:55"},
                                 {"MINUTOS", "55"},
                                 {"SESION_ORD", "1"},
                                 {"PLANTILLA", "P"}}));
  // Day 7, hour 1 gives "71".
  EXPECT_EQ(filas[6].at("DIHO"), "71");
  EXPECT_EQ(filas[6].at("DIA"), "7");
  EXPECT_EQ(filas[6].at("TEXTODIA"), "Domingo");
  EXPECT_EQ(d.report.rows, (std::vector<std::pair<std::string, long>>{{"DIASHORAST", 7}}));
}

// Eleven entries times seven days give 77 rows, ordered hour by hour with the days inside each
// hour. The tenth entry's rows therefore start at index 9 × 7 = 63.
TEST(CrearDiasHoras, HourByHourThenDayByDay) {
  std::vector<HourSlot> horas;
  for (int i = 1; i <= 9; ++i) horas.push_back({std::to_string(i), "08:00", "08:55"});
  horas.push_back({"12", "13:30", "14:25"});
  // Its end comes before its start, giving negative minutes rather than an error.
  horas.push_back({"13", "14:30", "14:00"});
  Dias d;
  const auto filas = d.Crear(horas, "VALENCIÁ");
  ASSERT_EQ(filas.size(), 77u);
  std::vector<std::string> dihos, textos;
  // For hour 10, DIHO is the day followed by "10": "110" up to "710".
  for (int i = 63; i < 70; ++i) dihos.push_back(filas[i].at("DIHO"));
  EXPECT_EQ(dihos, (std::vector<std::string>{"110", "210", "310", "410", "510", "610", "710"}));
  // The tenth entry is hour 10, whatever its session number.
  EXPECT_EQ(filas[63].at("HORA"), "10");
  EXPECT_EQ(filas[63].at("TEXTOHOR"), "12");
  EXPECT_EQ(filas[63].at("SESION_ORD"), "12");
  EXPECT_EQ(filas[63].at("MINUTOS"), "55");
  // Index 70 is the first row of the eleventh entry: 14:00 minus 14:30 gives -30.
  EXPECT_EQ(filas[70].at("MINUTOS"), "-30");
  for (int i = 0; i < 7; ++i) textos.push_back(filas[i].at("TEXTODIA"));
  EXPECT_EQ(textos, (std::vector<std::string>{"Dilluns", "Dimarts", "Dimecres", "Dijous",
                                              "Divendres", "Dissabte", "Diumenge"}));
}

// Only the exact text "CASTELLANO" gives the Spanish names. Lowercase and empty text both get the
// Valencian ones. Row 2 is Wednesday's.
TEST(CrearDiasHoras, DayNamesByTheExactLanguageText) {
  const std::vector<std::pair<std::string, std::string>> casos = {{"CASTELLANO", "Miércoles"},
                                                                  {"VALENCIÁ", "Dimecres"},
                                                                  {"castellano", "Dimecres"},
                                                                  {"", "Dimecres"}};
  for (const auto& [idioma, miercoles] : casos) {
    SCOPED_TRACE(idioma);
    Dias d;
    EXPECT_EQ(d.Crear({{"1", "08:00", "08:55"}}, idioma)[2].at("TEXTODIA"), miercoles);
  }
}

// With no hours the table is still created, with all 11 fields and no rows.
TEST(CrearDiasHoras, AnEmptyListGivesAnEmptyTable) {
  Dias d;
  EXPECT_TRUE(d.Crear({}, "VALENCIÁ").empty());
  EXPECT_EQ(FieldNames(d.escuela.Xtemp(), "DIASHORAST").size(), 11u);
}

// A bad entry must stop the step with an error whose message starts with the expected text. The
// DIASHORAST left by the earlier good run must stay byte for byte as it was.
TEST(CrearDiasHoras, AnEntryThatDoesNotReadLeavesTheLastSlots) {
  // The messages show which part is read. For "8:00" the first two characters "8:" are read; for
  // "08:5x" the last two, "5x". A session number may have at most two digits.
  const std::vector<std::pair<HourSlot, std::string>> casos = {
      {{"1", "8:00", "8:55"}, "'8:' no es un valor entero válido"},
      {{"1", "08:0", "08:55"}, "'08:0' no es una hora de la forma HH:MM"},
      {{"123", "08:00", "08:55"}, "'123' no es un número de sesión de una o dos cifras"},
      {{"1", "08:00", "08:5x"}, "'5x' no es un valor entero válido"},
      {{"1", "08:00", ""}, "'' no es un valor entero válido"},
      {{"1a", "08:00", "08:55"}, "'1a' no es un valor entero válido"},
  };
  for (const auto& [entrada, mensaje] : casos) {
    SCOPED_TRACE(HourSlotText(entrada));
    Dias d;
    d.Crear({{"1", "08:00", "08:55"}}, "VALENCIÁ");
    const std::string antes = ReadWholeFile(TableFile(d.escuela.Xtemp(), "DIASHORAST"));
    try {
      // The good entry comes first, so the bad one is not the first entry read.
      d.Crear({{"2", "09:00", "09:55"}, entrada}, "VALENCIÁ");
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      // rfind(mensaje, 0) == 0 holds only when the message begins with mensaje.
      EXPECT_EQ(std::string(e.what()).rfind(mensaje, 0), 0u) << e.what();
    }
    EXPECT_EQ(ReadWholeFile(TableFile(d.escuela.Xtemp(), "DIASHORAST")), antes);
  }
}

}  // namespace
}  // namespace velmora::testing::exportar
