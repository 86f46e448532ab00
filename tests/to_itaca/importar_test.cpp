// The Tabulix to ITACA run: its dialogs, the checks before anything is
// written, the result document and the end of the run.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <map>

#include "formats/error.h"
#include "itaca/result_document.h"
#include "solucion_prueba.h"
#include "tabulix/tables.h"
#include "tests/support/fake_dialogs.h"
#include "to_itaca/importar.h"
#include "ui/main_window_state.h"
#include "ui/run_buttons.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The message every run shows first, before any dialog; each test below expects it as the first
// entry of dialogs.messages, also when the run is cancelled or fails.
const std::string kAviso =
    "Deberá Abrir el fichero XML de ITACA,\r\ndesde el cual realizó la Importación a Tabulix";
// Shown right after kAviso when the chosen document or the SOLUC table is missing; the run then
// stops before the template chooser.
const std::string kNoExiste = "No existe archivo XML o Solución.";
// The last message of a run that wrote its result.
const std::string kFinalizado = "Proceso finalizado";

// Builds a small ITACA export in which the declaration and the opening root tag can be swapped, so
// cases can change the encoding or drop root attributes. The default attribute values carry spaces
// so the tests can check that they are trimmed. Template P1 has Monday sessions of order 1, 2 and
// 5, and P2 has one. The comments before and after the root let the tests check that top-level
// nodes survive.
std::string Fuente(const std::string& declaracion = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>",
                   const std::string& raiz =
                       "<centro codigo=\" 46000001 \" denominacion=\" IES Velmora \" "
                       "curso=\" 2023 \" version=\" 1.4 \" fecha_exportacion=\"01/09/2023\">") {
  // The root tag opens here and the fixed text closes it, so a root given here must be an opening
  // tag and not a self-closing one.
  return declaracion + "\n<!-- Exportación de ITACA -->\n" + raiz +
         R"(
  <plantillas_horario>
    <plantilla_horario codigo="P1" descripcion_val="Matí" descripcion_cas="Mañana" turno="M"/>
    <plantilla_horario codigo="P2" descripcion_val="Vesprada" descripcion_cas="Tarde" turno="T"/>
  </plantillas_horario>
  <sesiones_horario>
    <sesion_horario plantilla="P1" dia_semana="L" sesion_orden="1" hora_desde="08:00" hora_hasta="08:55"/>
    <sesion_horario plantilla="P1" dia_semana="L" sesion_orden="2" hora_desde="08:55" hora_hasta="09:50"/>
    <sesion_horario plantilla="P1" dia_semana="L" sesion_orden="5" hora_desde="11:00" hora_hasta="11:55"/>
    <sesion_horario plantilla="P2" dia_semana="L" sesion_orden="8" hora_desde="15:00" hora_hasta="15:55"/>
  </sesiones_horario>
  <docentes>
    <docente documento="11111111A" nombre="Juan" apellido1="Pérez" apellido2="" tipo_docente="D" fecha_ingreso="01/09/2000" ensenanza="E9"/>
  </docentes>
</centro>
<!-- fin -->
)";
}

// A local date and time, whatever the time zone.
std::time_t Momento(int anyo, int mes, int dia, int hora, int minuto, int segundo) {
  // Zero-initialised so that the fields mktime reads but that are not set here (tm_wday, tm_yday)
  // hold no garbage.
  std::tm t{};
  t.tm_year = anyo - 1900;
  t.tm_mon = mes - 1;
  t.tm_mday = dia;
  t.tm_hour = hora;
  t.tm_min = minuto;
  t.tm_sec = segundo;
  // With -1, mktime decides whether daylight saving applies, so the wall-clock time given is the
  // one read back in any zone.
  t.tm_isdst = -1;
  return std::mktime(&t);
}

// Local 05/03/2024 09:07:02.
std::time_t MomentoFijo() {
  // Used as state.clock, so the result's fecha_exportacion becomes "05/03/2024 09:07:02" and not
  // the real time.
  return Momento(2024, 3, 5, 9, 7, 2);
}

// The members are public because the case tables below reach the fixture through lambdas that take
// ImportarTest&.
class ImportarTest : public ::testing::Test {
 public:  // the tables of cases prepare the fixture through lambdas
  // Traced by hand: row 1 (group 1A, DIA 3, HORA 2) becomes a group session on "X" in the second
  // chosen hour, 08:55–09:50. Row 2, a guard with no group (DIA 5, HORA 3), becomes an occupation
  // on "V" in the third hour, order 5 at 11:00. Row 3, with DIA 0 and HORA 0, counts as unplaced.
  // Row 4 names group 9Z, which GRUPOST lacks, so it is omitted.
  void SetUp() override {
    std::filesystem::create_directory(xtemp());
    std::filesystem::create_directory(datos());
    CreateLookupTables(xtemp());
    CreateTestTable(xtemp(), "CURSOST", layouts::CURSOST().Only({"CLAVE"}), {{"C1"}});
    CreateTestTable(xtemp(), "ASIGT", layouts::ASIGT().Only({"CASIG"}), {{"MAT"}});
    CreateTestTable(xtemp(), "SOLUC", kSolucFields,
                    {{"1A", "MAT", "*479", "JPG", "A101", "3", "2"},
                     {"", "GUA", "GUA", "JPG", "", "5", "3"},
                     {"1A", "MAT", "*479", "JPG", "A101", "0", "0"},
                     {"9Z", "MAT", "*479", "JPG", "A101", "1", "1"}});
    // The source goes in datos, apart from XTEMP, so the tests can show that the result is written
    // beside the source.
    WriteWholeFile(fuente(), Fuente());

    state.xtemp = xtemp();
    state.clock = MomentoFijo;
    // The path the fake open dialog returns when the run asks for the ITACA document.
    dialogs.files.push_back(fuente());
    // The chooser's answer: template code, shift, kValencia and the template's hours. In the trace
    // of SetUp, HORA n of SOLUC picks the n-th entry here, so HORA 3 maps to session order 5.
    dialogs.templateChoice = {
        "P1",
        "M",
        kValencia,
        {{"1", "08:00", "08:55"}, {"2", "08:55", "09:50"}, {"5", "11:00", "11:55"}}};
  }

  std::filesystem::path xtemp() const { return carpeta / "XTEMP"; }
  std::filesystem::path datos() const { return carpeta / "datos"; }
  std::filesystem::path fuente() const { return datos() / "centro.xml"; }
  // The name the run is expected to give: the source's file name with the ResultadoTabulix prefix,
  // in the same folder.
  std::filesystem::path resultado() const { return datos() / "ResultadoTabulixcentro.xml"; }

  // Parses with declarations and comments kept so that the top-level check can see them. The
  // document lives in the member leido so the returned node stays valid. A failed parse is
  // recorded and an empty node is returned, so the test goes on.
  pugi::xml_node Resultado() {
    const auto r = leido.load_file(
        resultado().c_str(), pugi::parse_default | pugi::parse_declaration | pugi::parse_comments);
    EXPECT_TRUE(r) << r.description();
    return leido.document_element();
  }

  TestFolder carpeta;
  MainWindowState state;
  FakeDialogs dialogs;
  pugi::xml_document leido;
};

TEST_F(ImportarTest, EscribeElResultadoJuntoALaFuente) {
  // A plain run: the open dialog gives centro.xml, the template is P1 and no year is queued, so
  // the source's own year is used.
  const RunOutcome fin = BImportarClick(state, dialogs);

  EXPECT_THAT(dialogs.messages, ElementsAre(kAviso, kFinalizado));
  EXPECT_THAT(dialogs.templateTags, ElementsAre(kTagTabulixToItaca));
  EXPECT_THAT(dialogs.yearsShown, ElementsAre("2023"));  // the source's, trimmed
  // The hourglass is turned on for the work and off again before the end.
  EXPECT_THAT(dialogs.hourglass, ElementsAre(true, false));
  EXPECT_EQ(dialogs.closed, 0);
  // In run mode 0 a finished run sets resultCode 1, keeps the window open and leaves the run
  // buttons disabled.
  EXPECT_EQ(state.resultCode, 1);
  EXPECT_FALSE(state.buttonsEnabled);
  EXPECT_EQ(fin.end, RunEnd::Finished);
  EXPECT_EQ(fin.document, fuente());
  EXPECT_EQ(state.plantilla, "P1");
  EXPECT_EQ(fin.cursoDestino, "2023");
  EXPECT_EQ(state.report.result, resultado());  // said in the final report

  // Worked out by hand from the tables of SetUp.
  const pugi::xml_node raiz = Resultado();
  // The root keeps the source's attributes in their order, trimmed, except that fecha_exportacion
  // takes the value from state.clock.
  EXPECT_EQ(AttributesOf(raiz), (AttributeList{{"codigo", "46000001"},
                                               {"denominacion", "IES Velmora"},
                                               {"curso", "2023"},
                                               {"fecha_exportacion", "05/03/2024 09:07:02"},
                                               {"version", "1.4"}}));
  std::vector<std::string> hijos;
  for (const auto& h : raiz.children()) hijos.push_back(h.name());
  // Only the two new collections stay under the root; the source's templates, sessions and
  // teachers are not copied.
  EXPECT_THAT(hijos, ElementsAre("horarios_grupo", "horarios_ocupaciones"));
  EXPECT_THAT(ElementsOf(raiz.child("horarios_grupo")),
              ElementsAre(SesionGrupo("X", "2", "08:55", "09:50", "G1A", "E1", "C1", "MAT1",
                                      "11111111A", "101")));
  EXPECT_THAT(ElementsOf(raiz.child("horarios_ocupaciones")),
              ElementsAre(SesionOcupacion("V", "5", "11:00", "11:55", "11111111A", "E9", "GUARD")));

  // The declaration and the comments stay where they were; the new root comes last.
  std::vector<std::string> nivelSuperior;
  for (const auto& n : leido.children()) {
    nivelSuperior.push_back(n.type() == pugi::node_declaration ? "declaración"
                            : n.type() == pugi::node_comment
                                ? std::string("comentario:") + n.value()
                                : n.name());
  }
  // Comment values keep the spaces inside the comment delimiters, and the comment that followed
  // the old root now comes before the new one.
  EXPECT_THAT(nivelSuperior, ElementsAre("declaración", "comentario: Exportación de ITACA ",
                                         "comentario: fin ", "centro"));

  const Report& r = state.report;
  EXPECT_THAT(r.rows, ElementsAre(std::pair<std::string, long>{"DIASHORAST", 21},
                                  std::pair<std::string, long>{"horarios_grupo", 1},
                                  std::pair<std::string, long>{"horarios_ocupaciones", 1}));
  // Only row 4 is named, by its record number in SOLUC, with its day, session, group, subject,
  // teacher and room.
  EXPECT_THAT(
      r.omitted,
      ElementsAre("Lunes, 1.ª sesión, grupo 9Z, asignatura MAT, profesor JPG, aula A101: el "
                  "grupo no está en Grupos (GRUPOST): no se ha pasado a ITACA. [SOLUC "
                  "fila 4]"));
  // Row 3, with DIA 0 and HORA 0.
  EXPECT_EQ(r.unplaced, 1);

  // DIASHORAST now holds the chosen template's slots.
  Table tramos(TableFile(xtemp(), "DIASHORAST"), OpenMode::Shared);
  EXPECT_EQ(tramos.RecordCount(), 21);
  // HORA 3 is the third chosen hour, whose session order is 5, as in the occupation above.
  ASSERT_TRUE(tramos.Locate("HORA", "3"));
  EXPECT_EQ(tramos.AsString("PLANTILLA"), "P1");
  EXPECT_EQ(tramos.AsInteger("SESION_ORDEN"), 5);
}

TEST_F(ImportarTest, ElResultadoEsXmlBienFormado) {
  BImportarClick(state, dialogs);
  ASSERT_TRUE(std::filesystem::exists(resultado()));
  // Needs xmllint on the PATH; std::system returns 0 only when the file parses without error.
  const std::string orden = "xmllint --noout '" + resultado().string() + "' 2>&1";
  EXPECT_EQ(std::system(orden.c_str()), 0);
}

// The source declares ISO-8859-1, and the result must keep that declaration and hold the name in
// that single-byte encoding rather than in UTF-8.
TEST_F(ImportarTest, GuardaEnLaCodificacionDeclarada) {
  WriteWholeFile(fuente(),
                 Cp(Fuente("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>",
                           "<centro codigo=\"1\" denominacion=\"IES Ñora\" curso=\"2023\" "
                           "version=\"1\">")));
  BImportarClick(state, dialogs);
  const std::string bytes = ReadWholeFile(resultado());
  EXPECT_THAT(bytes, HasSubstr("encoding=\"ISO-8859-1\""));
  EXPECT_THAT(bytes, HasSubstr("IES \xD1ora"));
  const std::string orden = "xmllint --noout '" + resultado().string() + "' 2>&1";
  EXPECT_EQ(std::system(orden.c_str()), 0);
}

// A year queued in the year chooser replaces the root's curso, while each session keeps its own
// course key, C1 from CURSOST.
TEST_F(ImportarTest, ElCursoElegidoVaALaRaizYLasSesionesConservanElSuyo) {
  dialogs.years.push_back("2012");
  const RunOutcome fin = BImportarClick(state, dialogs);
  const pugi::xml_node raiz = Resultado();
  EXPECT_STREQ(raiz.attribute("curso").value(), "2012");
  EXPECT_STREQ(raiz.child("horarios_grupo").first_child().attribute("curso").value(), "C1");
  EXPECT_EQ(fin.cursoDestino, "2012");
}

// In run mode 2 a finished run also closes the window.
TEST_F(ImportarTest, EnModo2CierraLaVentanaAlTerminar) {
  state.runMode = 2;
  BImportarClick(state, dialogs);
  EXPECT_EQ(state.resultCode, 1);
  EXPECT_EQ(dialogs.closed, 1);
}

// With only an unplaced row, the result still has the full root and both collections, each of them
// empty.
TEST_F(ImportarTest, SinFilasColocadasDaLaRaizYDosColeccionesVacias) {
  CreateTestTable(xtemp(), "SOLUC", kSolucFields, {{"1A", "MAT", "*479", "JPG", "A101", "0", "0"}});
  BImportarClick(state, dialogs);
  const pugi::xml_node raiz = Resultado();
  EXPECT_EQ(AttributesOf(raiz).size(), 5u);
  EXPECT_TRUE(raiz.child("horarios_grupo"));
  EXPECT_FALSE(raiz.child("horarios_grupo").first_child());
  EXPECT_TRUE(raiz.child("horarios_ocupaciones"));
  EXPECT_FALSE(raiz.child("horarios_ocupaciones").first_child());
  EXPECT_EQ(state.resultCode, 1);
}

// Every entry of a folder, with the bytes of its files.
std::map<std::string, std::string> Contenido(const std::filesystem::path& carpeta) {
  std::map<std::string, std::string> contenido;
  for (const auto& e : std::filesystem::directory_iterator(carpeta)) {
    contenido[e.path().filename().string()] =
        e.is_regular_file() ? ReadWholeFile(e.path()) : std::string("(carpeta)");
  }
  return contenido;
}

// Cancelling the open dialog (also after an earlier run chose a document),
// or closing the template chooser or the school-year chooser without
// Continuar, ends the run with nothing touched and nothing more said; in run
// mode 2 the window stays for another try.
TEST_F(ImportarTest, CancelarTerminaSinTocarNada) {
  struct Caso {
    std::string nombre;
    std::function<void(ImportarTest&)> preparar;
  };
  const std::vector<Caso> casos = {
      {"archivo cancelado sin ruta guardada",
       [](ImportarTest& t) { t.dialogs.files = {std::nullopt}; }},
      {"plantillas cerrado", [](ImportarTest& t) { t.dialogs.templateChoice.cancelled = true; }},
      {"curso cerrado", [](ImportarTest& t) { t.dialogs.years = {std::nullopt}; }},
  };
  // SetUp runs once for the whole test, so each case and mode resets the dialogs and the state by
  // hand before its own change.
  for (const Caso& c : casos) {
    for (int modo : {0, 2}) {
      SCOPED_TRACE(c.nombre + ", modo " + std::to_string(modo));
      FakeDialogs limpio;
      limpio.files.push_back(fuente());
      limpio.templateChoice = dialogs.templateChoice;
      dialogs = limpio;
      state = MainWindowState();
      state.xtemp = xtemp();
      state.clock = MomentoFijo;
      state.runMode = modo;
      c.preparar(*this);
      const auto xtempAntes = Contenido(xtemp());
      const auto datosAntes = Contenido(datos());
      BImportarClick(state, dialogs);
      EXPECT_THAT(dialogs.messages, ElementsAre(kAviso));
      // A cancellation in either mode leaves resultCode 0, keeps the window and re-enables the
      // buttons.
      EXPECT_EQ(state.resultCode, 0);
      EXPECT_EQ(dialogs.closed, 0);
      EXPECT_TRUE(state.buttonsEnabled);
      EXPECT_EQ(Contenido(xtemp()), xtempAntes);
      EXPECT_EQ(Contenido(datos()), datosAntes);
    }
  }
}

TEST_F(ImportarTest, UnSegundoResultadoSobrescribeElPrimero) {
  // A file already at the result path is replaced and not kept beside the new one.
  WriteWholeFile(resultado(), "anterior");
  BImportarClick(state, dialogs);
  EXPECT_EQ(state.resultCode, 1);
  EXPECT_THAT(ReadWholeFile(resultado()), HasSubstr("horarios_grupo"));
}

// Unlike a cancellation, a missing document or SOLUC in run mode 2 gives resultCode -1 and closes
// the window.
TEST_F(ImportarTest, SinDocumentoOSinSolucionAvisaYNoHaceNada) {
  struct Caso {
    std::string nombre;
    std::function<void(ImportarTest&)> preparar;
  };
  const std::vector<Caso> casos = {
      {"documento inexistente",
       [](ImportarTest& t) { t.dialogs.files = {t.datos() / "otro.xml"}; }},
      {"sin SOLUC", [](ImportarTest& t) { DeleteTableFiles(t.xtemp(), "SOLUC"); }},
  };
  for (const Caso& c : casos) {
    for (int modo : {0, 2}) {
      SCOPED_TRACE(c.nombre + ", modo " + std::to_string(modo));
      MainWindowState s;
      s.xtemp = xtemp();
      s.runMode = modo;
      FakeDialogs d;
      d.files.push_back(fuente());
      dialogs = d;
      c.preparar(*this);
      // DIASHORAST is read before the run to show that the check happens before the template slots
      // are written.
      const std::string antes = ReadWholeFile(TableFile(xtemp(), "DIASHORAST"));
      BImportarClick(s, dialogs);
      EXPECT_THAT(dialogs.messages, ElementsAre(kAviso, kNoExiste));
      EXPECT_THAT(dialogs.templateTags, IsEmpty());
      EXPECT_EQ(s.resultCode, modo == 2 ? -1 : 0);
      EXPECT_EQ(dialogs.closed, modo == 2 ? 1 : 0);
      EXPECT_TRUE(s.buttonsEnabled);
      EXPECT_FALSE(std::filesystem::exists(resultado()));
      EXPECT_EQ(ReadWholeFile(TableFile(xtemp(), "DIASHORAST")), antes);
    }
  }
}

// SOLUC is found whatever the capitals of its file name.
TEST_F(ImportarTest, EncuentraSolucEnMinusculas) {
  // Only the name's capitals change, so the run must look up SOLUC without regard to case.
  std::filesystem::rename(TableFile(xtemp(), "SOLUC"), xtemp() / "soluc.dbf");
  BImportarClick(state, dialogs);
  EXPECT_EQ(state.resultCode, 1);
  EXPECT_THAT(ElementsOf(Resultado().child("horarios_grupo")), ::testing::SizeIs(1));
}

// Bad input stops the run with a clear message before anything is written:
// DIASHORAST keeps the slots Tabulix solved against, an earlier result stays.
TEST_F(ImportarTest, EntradaIncorrectaNoEscribeNada) {
  struct Caso {
    std::string nombre;
    std::function<void(ImportarTest&)> preparar;
    std::string mensaje;  // a part of the error's message
  };
  // Returns a preparer that rewrites the source with the given opening root tag and keeps the rest
  // of Fuente.
  auto fuenteCon = [](std::string raiz) {
    return [raiz](ImportarTest& t) {
      WriteWholeFile(t.fuente(), Fuente("<?xml version=\"1.0\" encoding=\"UTF-8\"?>", raiz));
    };
  };
  auto plantilla = [](std::string codigo) {
    return [codigo](ImportarTest& t) { t.dialogs.templateChoice.codigo = codigo; };
  };
  const std::vector<Caso> casos = {
      {"no bien formado",
       [](ImportarTest& t) {
         WriteWholeFile(t.fuente(), "<centro codigo=\"1\"><docentes></centro>");
       },
       "no es un XML bien formado"},
      {"raíz que no es centro",
       [](ImportarTest& t) { WriteWholeFile(t.fuente(), "<escuela codigo=\"1\"/>"); }, "escuela"},
      {"sin codigo", fuenteCon("<centro denominacion=\"D\" curso=\"2023\" version=\"1\">"),
       "«codigo»"},
      {"sin denominacion", fuenteCon("<centro codigo=\"1\" curso=\"2023\" version=\"1\">"),
       "«denominacion»"},
      {"sin curso", fuenteCon("<centro codigo=\"1\" denominacion=\"D\" version=\"1\">"), "«curso»"},
      {"sin version", fuenteCon("<centro codigo=\"1\" denominacion=\"D\" curso=\"2023\">"),
       "«version»"},
      {"plantilla que el documento no tiene", plantilla("P9"), "«P9»"},
      {"plantilla vacía", plantilla(""), "ninguna plantilla"},
      {"plantilla en minúsculas", plantilla("p1"), "«p1»"},
      {"documento sin plantillas",
       [](ImportarTest& t) {
         WriteWholeFile(t.fuente(),
                        "<centro codigo=\"1\" denominacion=\"D\" curso=\"2023\" "
                        "version=\"1\"/>");
       },
       "no tiene plantillas"},
      // With fewer than two sessions in the document the chooser gives no hours.
      {"una sola sesión en el documento",
       [](ImportarTest& t) {
         std::string fuente = Fuente();
         // Finds the second sesion_horario and erases from it up to the closing tag, so only one
         // session remains.
         const auto desde = fuente.find("<sesion_horario", fuente.find("<sesion_horario") + 1);
         fuente.erase(desde, fuente.find("</sesiones_horario>") - desde);
         WriteWholeFile(t.fuente(), fuente);
         t.dialogs.templateChoice.horas.clear();
       },
       "La plantilla horaria «P1» no tiene horas (el documento tiene menos de dos sesiones"},
      {"falta GRUPOST", [](ImportarTest& t) { DeleteTableFiles(t.xtemp(), "GRUPOST"); }, "GRUPOST"},
      {"falta ASIGT", [](ImportarTest& t) { DeleteTableFiles(t.xtemp(), "ASIGT"); }, "ASIGT"},
      {"SOLUC sin AULA",
       [](ImportarTest& t) {
         // Drops the last three fields (AULA, DIA, HORA) and adds DIA and HORA back, giving a
         // SOLUC without AULA.
         std::vector<FieldDef> campos(kSolucFields.begin(), kSolucFields.end() - 3);
         campos.push_back(kSolucFields[5]);
         campos.push_back(kSolucFields[6]);
         CreateTestTable(t.xtemp(), "SOLUC", campos, {{"1A", "MAT", "*479", "JPG", "3", "2"}});
       },
       "«AULA»"},
      {"GRUPOST sin CLAVECURSO",
       [](ImportarTest& t) {
         CreateTestTable(t.xtemp(), "GRUPOST",
                         layouts::GRUPOST().Only({"ABREV", "CLAVE", "ENSENANZA"}),
                         {{"1A", "G1A", "E1"}});
       },
       "«CLAVECURSO»"},
      {"DIA que no es un número",
       [](ImportarTest& t) {
         std::vector<FieldDef> campos = kSolucFields;
         // DIA is made a text field so that a non-number can be stored; the valid first row shows
         // that the check still stops at the second row.
         campos[5] = {"DIA", FieldKind::Text, 4};
         CreateTestTable(t.xtemp(), "SOLUC", campos,
                         {{"1A", "MAT", "*479", "JPG", "A101", "3", "2"},
                          {"1A", "MAT", "*479", "JPG", "A101", "lun", "2"}});
       },
       "«lun»"},
      {"HORA que no es un número",
       [](ImportarTest& t) {
         std::vector<FieldDef> campos = kSolucFields;
         campos[6] = {"HORA", FieldKind::Text, 6};
         CreateTestTable(t.xtemp(), "SOLUC", campos, {{"", "GUA", "GUA", "JPG", "", "3", "2ª"}});
       },
       "«2ª»"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    // Rebuilds the school for each case, since an earlier case may have deleted or replaced a
    // table.
    SetUp();  // a fresh school for every case
    // A stale result that must still be there after the failure.
    WriteWholeFile(resultado(), "resultado anterior");
    state = MainWindowState{};
    state.xtemp = xtemp();
    state.runMode = 2;
    dialogs = FakeDialogs{};
    dialogs.files.push_back(fuente());
    // A single chosen hour is enough here, because every case fails before the hours are used.
    dialogs.templateChoice = {"P1", "M", kValencia, {{"1", "08:00", "08:55"}}};
    c.preparar(*this);
    const std::string tramos = ReadWholeFile(TableFile(xtemp(), "DIASHORAST"));

    // Bad input leaves BImportarClick as an Error exception, after state and window are put back
    // as for a cancelled run.
    try {
      BImportarClick(state, dialogs);
      ADD_FAILURE() << "sin error";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.mensaje));
    }
    EXPECT_EQ(ReadWholeFile(TableFile(xtemp(), "DIASHORAST")), tramos);
    EXPECT_EQ(ReadWholeFile(resultado()), "resultado anterior");
    EXPECT_EQ(state.resultCode, 0);
    EXPECT_TRUE(state.buttonsEnabled);
    EXPECT_EQ(dialogs.closed, 0);  // in run mode 2 the window stays open
    EXPECT_THAT(dialogs.messages, ElementsAre(kAviso));
    // The hourglass never stays on.
    if (!dialogs.hourglass.empty()) {
      EXPECT_FALSE(dialogs.hourglass.back());
    }
  }
}

TEST_F(ImportarTest, UnaTablaEnUsoPorOtroProgramaDetieneLaCorrida) {
  for (const char* tabla : {"SOLUC", "PROFT", "DIASHORAST", "ASIGT"}) {
    SCOPED_TRACE(tabla);
    MainWindowState s;
    s.xtemp = xtemp();
    FakeDialogs d;
    d.files.push_back(fuente());
    d.templateChoice = dialogs.templateChoice;
    const std::string tramos = ReadWholeFile(TableFile(xtemp(), "DIASHORAST"));
    {
      // Opened exclusively to stand for another program holding the table; the block closes it
      // before DIASHORAST and the result path are checked.
      Table ocupada(TableFile(xtemp(), tabla), OpenMode::Exclusive);
      try {
        BImportarClick(s, d);
        ADD_FAILURE() << "sin error";
      } catch (const Error& e) {
        EXPECT_THAT(e.what(), HasSubstr("en uso por otro programa"));
        EXPECT_THAT(e.what(), HasSubstr(tabla));
      }
    }
    EXPECT_EQ(ReadWholeFile(TableFile(xtemp(), "DIASHORAST")), tramos);
    EXPECT_FALSE(std::filesystem::exists(resultado()));
  }
}

// The result goes into the source's folder with the prefix put before the file name, whose
// extension and capitals stay as they were.
TEST(ResultadoTest, RutaJuntoALaFuente) {
  EXPECT_EQ(ResultPath("/datos/ies.xml"), std::filesystem::path("/datos/ResultadoTabulixies.xml"));
  EXPECT_EQ(ResultPath("/datos/Centro 46.XML"),
            std::filesystem::path("/datos/ResultadoTabulixCentro 46.XML"));
  EXPECT_EQ(ResultPath("ies.xml"), std::filesystem::path("ResultadoTabulixies.xml"));
}

TEST(ResultadoTest, FechaConDosCifrasPorCampo) {
  // Day, month, hour, minute and second are each written with two digits, zero-padded where
  // needed, as in 05/03 and 09:07:02.
  EXPECT_EQ(ExportDate(MomentoFijo()), "05/03/2024 09:07:02");
  EXPECT_EQ(ExportDate(Momento(2023, 12, 31, 23, 59, 58)), "31/12/2023 23:59:58");
}

}  // namespace
}  // namespace velmora::testing
