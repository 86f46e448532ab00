// The template chooser's logic: what it lists, shows and hands back.
#include "itaca/centro_reader.h"
#include "tests/to_tabulix/exportar_util.h"

namespace velmora::testing::exportar {
namespace {

// Writes the collections into the school's document and reads them back as a Centro. escuela is
// declared before doc because members are built in declaration order and doc's initializer uses
// escuela.
struct Documento {
  School escuela;
  Centro doc;
  explicit Documento(const std::string& colecciones)
      : doc(ReadCentro(escuela.Write(colecciones))) {}
};

// A1 has blanks around its code, shift and descriptions. Its sessions are out of order and mixed
// with another day and another template. The tests rely on this to check trimming, keeping Monday
// only, and sorting.
const std::string kDosPlantillas =
    Collection("plantillas_horario", "plantilla_horario",
               {Plantilla(" A1 ", " M ", " Matí ", " Mañana "),
                Plantilla("B2", "T", "Vesprada", "Tarde")}) +
    Collection(
        "sesiones_horario", "sesion_horario",
        {Sesion("A1", "L", "10", "16:00", "16:55"), Sesion("A1", "L", " 2 ", " 08:55 ", " 09:50 "),
         Sesion("A1", "M", "1", "08:00", "08:55"), Sesion("B2", "L", "1", "15:00", "15:55"),
         Sesion("A1", "L", "1", "08:00", "08:55")});

TEST(RunTemplateChooser, FromItacaItOpensOnTheFirstTemplate) {
  Documento d(kDosPlantillas);
  // Codes come back trimmed and in document order.
  EXPECT_EQ(PlantillasModel(d.doc).Codes(), (std::vector<std::string>{"A1", "B2"}));
  // With no code given and the ITACA-to-Tabulix tag, the chooser opens on the first template with
  // its shift and Monday hours.
  const TemplateChoice e = RunTemplateChooser(d.doc, std::nullopt, kValencia, kTagItacaToTabulix);
  EXPECT_EQ(e.codigo, "A1");
  EXPECT_EQ(e.turno, "M");
  EXPECT_EQ(e.idioma, kValencia);
  // Monday only, sorted as text: a one-digit session, written with a blank
  // before it, comes before the two-digit ones.
  EXPECT_EQ(HourSlotTexts(e.horas),
            (std::vector<std::string>{" 1 de 08:00 a 08:55", " 2 de 08:55 a 09:50",
                                      "10 de 16:00 a 16:55"}));
  // The Valencian description comes back trimmed.
  EXPECT_EQ(Cp1252ToUtf8(PlantillasModel(d.doc).Refresh("A1", kValencia).nombre), "Matí");
}

// Towards ITACA with no code given, nothing is chosen: empty code, "-" for shift, no hours. A code
// that is given is still honoured with its shift and hours.
TEST(RunTemplateChooser, TowardsItacaItOpensOnNothing) {
  Documento d(kDosPlantillas);
  const TemplateChoice e = RunTemplateChooser(d.doc, std::nullopt, kValencia, kTagTabulixToItaca);
  EXPECT_EQ(e.codigo, "");
  EXPECT_EQ(e.turno, "-");
  EXPECT_TRUE(e.horas.empty());
  const TemplateChoice b2 =
      RunTemplateChooser(d.doc, std::string("B2"), kValencia, kTagTabulixToItaca);
  EXPECT_EQ(b2.codigo, "B2");
  EXPECT_EQ(b2.turno, "T");
  EXPECT_EQ(HourSlotTexts(b2.horas), (std::vector<std::string>{" 1 de 15:00 a 15:55"}));
}

TEST(RunTemplateChooser, TypedCodes) {
  struct Caso {
    std::string tecleado;
    std::string codigo, turno;
    std::size_t horas;
  };
  // Codes are matched exactly after trimming, so "a1" finds no template even though "A1" exists.
  const std::vector<Caso> casos = {
      {"B2", "B2", "T", 1},
      // No template has it: both labels "-", no hours; handed back as typed, trimmed.
      {" Z9 ", "Z9", "-", 0},
      // Blanks typed around a code are not part of it: its shift and hours come with it.
      {"A1 ", "A1", "M", 3},
      {"\tA1", "A1", "M", 3},
      {"a1", "a1", "-", 0},
  };
  Documento d(kDosPlantillas);
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.tecleado);
    const TemplateChoice e =
        RunTemplateChooser(d.doc, caso.tecleado, kValencia, kTagItacaToTabulix);
    EXPECT_EQ(e.codigo, caso.codigo);
    EXPECT_EQ(e.turno, caso.turno);
    EXPECT_EQ(e.horas.size(), caso.horas);
  }
}

// Only kValencia itself gives the Valencian description. A lowercase "valenciá" gets the Spanish
// one. An unknown code gives "-".
TEST(RunTemplateChooser, DescriptionFollowsTheLanguage) {
  Documento d(kDosPlantillas);
  const PlantillasModel modelo(d.doc);
  EXPECT_EQ(Cp1252ToUtf8(modelo.Refresh("A1", kValencia).nombre), "Matí");
  EXPECT_EQ(Cp1252ToUtf8(modelo.Refresh("A1", kCastellano).nombre), "Mañana");
  EXPECT_EQ(Cp1252ToUtf8(modelo.Refresh("A1", Cp("valenciá")).nombre), "Mañana");
  EXPECT_EQ(modelo.Refresh("Z9", kValencia).nombre, "-");
  const TemplateChoice e = RunTemplateChooser(d.doc, std::nullopt, kCastellano, kTagItacaToTabulix);
  EXPECT_EQ(e.idioma, kCastellano);
}

// Both the shift and the description come from the last template with the code.
TEST(RunTemplateChooser, TheLastTemplateOfACodeWins) {
  Documento d(Collection("plantillas_horario", "plantilla_horario",
                         {Plantilla("A1", "M", "Primera"), Plantilla("A1", "T", "Segona")}));
  const PlantillasModel::View v = PlantillasModel(d.doc).Refresh("A1", kValencia);
  EXPECT_EQ(v.nombre, "Segona");
  EXPECT_EQ(v.turno, "T");
}

// A template with a single session gives no hours: the view's horas has no value and the chooser
// hands back an empty list. With no sessions at all, the template is still chosen.
TEST(RunTemplateChooser, HoursOnlyFromTwoSessions) {
  Documento una(
      Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}) +
      Collection("sesiones_horario", "sesion_horario", {Sesion("A1", "L", "1", "08:00", "08:55")}));
  EXPECT_FALSE(PlantillasModel(una.doc).Refresh("A1", kValencia).horas.has_value());
  EXPECT_TRUE(RunTemplateChooser(una.doc, std::nullopt, kValencia, 0).horas.empty());

  Documento ninguna(Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}));
  EXPECT_TRUE(RunTemplateChooser(ninguna.doc, std::nullopt, kValencia, 0).horas.empty());
  EXPECT_EQ(RunTemplateChooser(ninguna.doc, std::nullopt, kValencia, 0).codigo, "A1");
}

// The session number is right-aligned to two characters and cut to three, so "1234" gives "123".
TEST(HourSlotText, SessionOrderIsPaddedToTwoAndCutToThree) {
  auto texto = [](std::string_view o, std::string_view f, std::string_view t) {
    return HourSlotText(MakeHourSlot(o, f, t));
  };
  EXPECT_EQ(texto("3", "08:00", "08:55"), " 3 de 08:00 a 08:55");
  EXPECT_EQ(texto("10", "08:00", "08:55"), "10 de 08:00 a 08:55");
  EXPECT_EQ(texto("1234", "08:00", "08:55"), "123 de 08:00 a 08:55");
  // Blanks and control characters go at both ends.
  EXPECT_EQ(texto("\t3\r", " 08:00\t", "\n08:55 "), " 3 de 08:00 a 08:55");
  // Empty fields still give the fixed words and spacing.
  EXPECT_EQ(texto("", "", ""), " de  a ");
}

// &#9; is a tab entity. Tabs and blanks are trimmed from the code both in the document and as
// typed.
TEST(RunTemplateChooser, CodesAreTrimmedOfControlCharacters) {
  Documento d(
      "<plantillas_horario><plantilla_horario codigo=\"&#9; A1&#9;\" descripcion_val=\"x\" "
      "descripcion_cas=\"x\" turno=\"M\"/></plantillas_horario>");
  EXPECT_EQ(PlantillasModel(d.doc).Codes(), (std::vector<std::string>{"A1"}));
  EXPECT_EQ(RunTemplateChooser(d.doc, std::string("\tA1 "), kValencia, 0).codigo, "A1");
}

// A missing attribute raises an Error naming it. The expected messages give the one-based element
// path.
TEST(RunTemplateChooser, AMissingAttributeIsAnError) {
  struct Caso {
    std::string colecciones;
    std::string falta;
  };
  // In the third case both sessions lack attributes; the error names the first session's missing
  // hora_hasta.
  const std::vector<Caso> casos = {
      {"<plantillas_horario><plantilla_horario turno=\"M\"/></plantillas_horario>",
       "el atributo «codigo» en /centro/plantillas_horario/plantilla_horario[1]"},
      {"<plantillas_horario><plantilla_horario codigo=\"A1\" "
       "descripcion_val=\"x\"/></plantillas_horario>",
       "«turno»"},
      {Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}) +
           "<sesiones_horario><sesion_horario plantilla=\"A1\" dia_semana=\"L\" sesion_orden=\"1\" "
           "hora_desde=\"08:00\"/><sesion_horario plantilla=\"A1\" "
           "dia_semana=\"M\"/></sesiones_horario>",
       "el atributo «hora_hasta» en /centro/sesiones_horario/sesion_horario[1]"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.falta);
    Documento d(caso.colecciones);
    try {
      RunTemplateChooser(d.doc, std::nullopt, kValencia, 0);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_NE(std::string(e.what()).find(caso.falta), std::string::npos) << e.what();
    }
  }
  // Only the sessions of the template shown give their day.
  Documento otra(
      Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}) +
      "<sesiones_horario><sesion_horario plantilla=\"B2\"/><sesion_horario plantilla=\"B2\"/>"
      "</sesiones_horario>");
  // B2's sessions lack every attribute but raise nothing, since A1 is the template shown.
  EXPECT_NO_THROW(RunTemplateChooser(otra.doc, std::nullopt, kValencia, 0));
}

}  // namespace
}  // namespace velmora::testing::exportar
