// The two passes over SOLUC: which rows become group or duty sessions, what
// each lookup failure does, the day letters and the slots.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <tuple>

#include "formats/error.h"
#include "formats/xml/xml_document.h"
#include "itaca/centro_reader.h"
#include "solucion_prueba.h"
#include "tabulix/tables.h"
#include "to_itaca/exportar_horarios.h"
#include "to_itaca/solution_row.h"
#include "to_itaca/source_codes.h"

namespace velmora::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// The tables that both passes read, opened as the run opens them.
struct TablasPasadas {
  // The six tables the two passes read are opened exclusively. Members are initialised in their
  // declaration order, which the initializer list follows.
  explicit TablasPasadas(const std::filesystem::path& carpeta)
      : soluc(Abrir(carpeta, "SOLUC")),
        grupos(Abrir(carpeta, "GRUPOST")),
        nombres(Abrir(carpeta, "ASIGNOMT")),
        profesores(Abrir(carpeta, "PROFT")),
        aulas(Abrir(carpeta, "AULAT")),
        tramos(Abrir(carpeta, "DIASHORAST")) {}

  static Table Abrir(const std::filesystem::path& carpeta, const char* tabla) {
    return Table(TableFile(carpeta, tabla), OpenMode::Exclusive);
  }

  // The passes' inputs over these tables.
  SolutionPasses Para(XmlOut raiz, const std::string& plantilla, Report& report,
                      const SourceCodes& codigos, const TemplateSessions* sesiones = nullptr) {
    // The braces fill SolutionPasses field by field in this order: root, template, the six tables,
    // report, codes, and the optional template sessions. Reordering the arguments would hand a
    // pass the wrong table.
    return {raiz,  plantilla, soluc,  grupos,  nombres, profesores,
            aulas, tramos,    report, codigos, sesiones};
  }

  Table soluc, grupos, nombres, profesores, aulas, tramos;
};

// SetUp writes the lookup tables and a source with no collections. A test may call Fuente again
// before Pasadas to give the source the codes or sessions it needs.
class PasadasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateLookupTables(carpeta.Path());
    Fuente("");
  }

  // The source document, with the given collections under its root.
  void Fuente(const std::string& colecciones) {
    WriteWholeFile(carpeta / "fuente.xml", ItacaDocument(colecciones, kSourceCentro));
  }

  // Runs both passes over SOLUC and reads the result back.
  void Pasadas(const std::vector<FieldDef>& campos, const std::vector<SolucValues>& filas) {
    // SOLUC is created from the given fields and rows, then the source's codes and the chosen
    // template's sessions are read. A new document keeps the source's prolog under a fresh centro
    // root. The group pass runs before the duty pass, which is the collection order
    // LaRaizRecibeLasDosColeccionesEnOrden checks. The result is then saved and parsed back.
    CreateTestTable(carpeta.Path(), "SOLUC", campos, filas);
    const Centro fuente = ReadCentro(carpeta / "fuente.xml");
    const SourceCodes codigos = SourceCodes::Read(fuente);
    const TemplateSessions sesiones = ReadTemplateSessions(fuente, plantilla);
    XmlDocument doc = XmlDocument::FromProlog(fuente.prolog);
    XmlOut raiz = doc.ReplaceRoot("centro");
    TablasPasadas tablas(carpeta.Path());
    SolutionPasses p = tablas.Para(raiz, plantilla, report, codigos, &sesiones);
    // The counts the passes return are kept so tests can compare them with the elements actually
    // written.
    escritasGrupo = ExportarHorariosGrupo(p);
    escritasOcupaciones = ExportarHorariosOcupaciones(p);
    doc.Save(carpeta / "resultado.xml");
    // A failed ASSERT here ends only Pasadas, not the calling test.
    ASSERT_TRUE(resultado.load_file((carpeta / "resultado.xml").c_str()));
  }

  pugi::xml_node Root() const { return resultado.document_element(); }

  TestFolder carpeta;
  // The template defaults to P1, the one the source's sessions name. LaPlantillaEsLaElegida
  // replaces it before calling Pasadas.
  std::string plantilla = "P1";
  Report report;
  // The counts start at -1, so a pass that never ran cannot pass as zero rows written.
  long escritasGrupo = -1, escritasOcupaciones = -1;
  pugi::xml_document resultado;
};

// One SOLUC row and what becomes of it.
struct Caso {
  std::string nombre;
  // The order follows kSolucFields: index 1 is ASIG and index 2 is TAREA, which
  // CadaFilaDaSuElementoOSuMotivo compares to tell a duty from a class.
  SolucValues fila;  // CODGRUPO, ASIG, TAREA, PROF, AULA, DIA, HORA
  std::optional<AttributeList> grupo;
  std::optional<AttributeList> ocupacion;
  std::string omitida;  // the reason in the report, when the row is left out
  // A row without day and hour is counted as unplaced, not listed as omitted.
  bool sinColocar = false;
  std::string cambio;  // the line in the report, when the row is written with a change
};

// This builds the expected group session with fixed group G1A, E1 and C1. The defaults 11111111A,
// 101 and MAT1 are what the lookup tables give for JPG, A101 and MAT, as the case "completa"
// shows.
AttributeList G(std::string dia, std::string orden, std::string desde, std::string hasta,
                std::string docente = "11111111A", std::string aula = "101",
                std::string contenido = "MAT1") {
  return SesionGrupo(dia, orden, desde, hasta, "G1A", "E1", "C1", contenido, docente, aula);
}
// This builds the expected duty session for teacher 11111111A with E9 and GUARD.
AttributeList O(std::string dia, std::string orden, std::string desde, std::string hasta) {
  return SesionOcupacion(dia, orden, desde, hasta, "11111111A", "E9", "GUARD");
}

Caso Clase(std::string nombre, SolucValues fila, AttributeList e) {
  return {std::move(nombre), std::move(fila), std::move(e), {}, "", false, ""};
}
Caso Ocupacion(std::string nombre, SolucValues fila, AttributeList e) {
  return {std::move(nombre), std::move(fila), {}, std::move(e), "", false, ""};
}
Caso Omitida(std::string nombre, SolucValues fila, std::string motivo) {
  return {std::move(nombre), std::move(fila), {}, {}, std::move(motivo), false, ""};
}
Caso SinColocar(std::string nombre, SolucValues fila) {
  return {std::move(nombre), std::move(fila), {}, {}, "", true, ""};
}
// The row is still written. The case only adds the line the report must give under "changed".
Caso Revisar(Caso c, std::string cambio) {
  c.cambio = std::move(cambio);
  return c;
}

// "[SOLUC fila 8] <what the report says>" of each line: what names the row
// before it is checked by the cases that read whole lines.
std::vector<std::string> MotivosPorFila(const std::vector<std::string>& lineas) {
  // Each line is rewritten as "[SOLUC fila N] <reason>". For "Lunes, 1.ª sesión, grupo 2Ñ: el
  // grupo no está en Grupos (GRUPOST): no se ha pasado a ITACA. [SOLUC fila 17]" the first ": "
  // ends the row's naming and the last ". [" starts the tag. The result is "[SOLUC fila 17] el
  // grupo no está en Grupos (GRUPOST): no se ha pasado a ITACA".
  std::vector<std::string> motivos;
  for (const std::string& l : lineas) {
    const auto desde = l.find(": ");
    const auto hasta = l.rfind(". [");
    // A line lacking either marker, or with them in the wrong order, is kept whole, so the
    // comparison shows it as it is.
    if (desde == std::string::npos || hasta == std::string::npos || hasta < desde) {
      motivos.push_back(l);
      continue;
    }
    motivos.push_back(l.substr(hasta + 2) + " " + l.substr(desde + 2, hasta - desde - 2));
  }
  return motivos;
}

// The cases are built once. A case's position plus one is its SOLUC row number, which the report's
// "fila N" and the two "repite la fila" lines depend on: "completa" is row 1 and "ocupacion" is
// row 27. Inserting a case shifts them.
const std::vector<Caso>& Casos() {
  // What the report says after naming the row (its day, session and codes).
  const std::string n = ": no se ha pasado a ITACA";
  const std::string kDiaQueNoExiste =
      "Tabulix la ha puesto en un día que no existe (van del 1 al 7)" + n;
  const std::string kSinTramo = "esa hora no está en Días y horas (DIASHORAST)" + n;
  // clang-format off
  static const std::vector<Caso> casos = {
      // Teaching sessions: ASIG differs from TAREA.
      //        name                     CODGRUPO ASIG  TAREA  PROF   AULA    DIA   HORA
      Clase("completa",                 {"1A", "MAT", "*479", "JPG", "A101", "3", "2"}, G("X", "2", "08:55", "09:50")),
      Clase("lunes",                    {"1A", "MAT", "*479", "JPG", "A101", "1", "1"}, G("L", "1", "08:00", "08:55")),
      Clase("martes",                   {"1A", "MAT", "*479", "JPG", "A101", "2", "1"}, G("M", "1", "08:00", "08:55")),
      Clase("jueves",                   {"1A", "MAT", "*479", "JPG", "A101", "4", "1"}, G("J", "1", "08:00", "08:55")),
      Clase("viernes",                  {"1A", "MAT", "*479", "JPG", "A101", "5", "1"}, G("V", "1", "08:00", "08:55")),
      Clase("sabado",                   {"1A", "MAT", "*479", "JPG", "A101", "6", "1"}, G("S", "1", "08:00", "08:55")),
      Clase("domingo",                  {"1A", "MAT", "*479", "JPG", "A101", "7", "1"}, G("D", "1", "08:00", "08:55")),
      Omitida("dia 8",                  {"1A", "MAT", "*479", "JPG", "A101", "8", "1"}, kDiaQueNoExiste),
      Omitida("dia negativo",           {"1A", "MAT", "*479", "JPG", "A101", "-2", "1"}, kDiaQueNoExiste),
      Clase("hora 3 es la sesion 5",    {"1A", "MAT", "*479", "JPG", "A101", "1", "3"}, G("L", "5", "11:00", "11:55")),
      Revisar(Clase("profesor desconocido", {"1A", "MAT", "*479", "XYZ", "A101", "3", "2"}, G("X", "2", "08:55", "09:50", "")),
              "el profesor no está en Profesores (PROFT): se ha pasado a ITACA sin docente"),
      Clase("sin profesor",             {"1A", "MAT", "*479", "",    "A101", "3", "2"}, G("X", "2", "08:55", "09:50", "")),
      Revisar(Clase("aula desconocida", {"1A", "MAT", "*479", "JPG", "B2",   "3", "2"}, G("X", "2", "08:55", "09:50", "11111111A", "")),
              "el aula no está en Aulas (AULAT): se ha pasado a ITACA sin aula"),
      Clase("sin aula",                 {"1A", "MAT", "*479", "JPG", "",     "3", "2"}, G("X", "2", "08:55", "09:50", "11111111A", "")),
      Clase("aula con eñe",             {"1A", "MAT", "*479", "JPG", "AÑ",   "3", "2"}, G("X", "2", "08:55", "09:50", "11111111A", "AÑ1")),
      Clase("tarea en minusculas",      {"1A", "GUA", "gua",  "JPG", "A101", "3", "2"}, G("X", "2", "08:55", "09:50", "11111111A", "101", "GUARD")),
      Omitida("grupo desconocido",      {"2Ñ", "MAT", "*479", "JPG", "A101", "3", "2"}, "el grupo no está en Grupos (GRUPOST)" + n),
      Omitida("sin grupo",              {"",   "MAT", "*479", "JPG", "A101", "3", "2"}, "no tiene grupo (CODGRUPO vacío)" + n),
      Omitida("asignatura desconocida", {"1A", "FIS", "*479", "JPG", "A101", "3", "2"}, "la asignatura no está en Asignaturas y ocupaciones (ASIGNOMT)" + n),
      Omitida("sin asignatura",         {"1A", "",    "*479", "JPG", "A101", "3", "2"}, "no tiene asignatura (ASIG vacío)" + n),
      Omitida("hora sin tramo",         {"1A", "MAT", "*479", "JPG", "A101", "3", "4"}, kSinTramo),
      Omitida("hora con fraccion",      {"1A", "MAT", "*479", "JPG", "A101", "3", "2.5"}, kSinTramo),
      SinColocar("dia 0",               {"1A", "MAT", "*479", "JPG", "A101", "0", "2"}),
      Omitida("dia sin hora",           {"1A", "MAT", "*479", "JPG", "A101", "3", "0"}, "Tabulix le ha dado día pero no hora" + n),
      Revisar(Clase("repite la primera", {"1A", "MAT", "*479", "JPG", "A101", "3", "2"}, G("X", "2", "08:55", "09:50")),
              "repite la fila 1 de SOLUC: la misma sesión se ha pasado a ITACA dos veces"),
      SinColocar("dia y hora vacios",   {"1A", "MAT", "*479", "JPG", "A101", "",  ""}),
      // Duties: ASIG equals TAREA; group and room do not matter.
      Ocupacion("ocupacion",            {"",   "GUA", "GUA",  "JPG", "",     "7", "3"}, O("D", "5", "11:00", "11:55")),
      Ocupacion("con grupo y aula",     {"9Z", "GUA", "GUA",  "JPG", "B2",   "1", "1"}, O("L", "1", "08:00", "08:55")),
      Omitida("dia 9",                  {"",   "GUA", "GUA",  "JPG", "",     "9", "1"}, kDiaQueNoExiste),
      Omitida("profesor desconocido",   {"",   "GUA", "GUA",  "XYZ", "",     "3", "2"}, "el profesor no está en Profesores (PROFT)" + n),
      Omitida("sin profesor",           {"",   "GUA", "GUA",  "",    "",     "3", "2"}, "no tiene profesor (PROF vacío)" + n),
      Omitida("ocupacion desconocida",  {"",   "*999", "*999", "JPG", "",    "3", "2"}, "la ocupación no está en Asignaturas y ocupaciones (ASIGNOMT)" + n),
      Omitida("sin codigo",             {"",   "",    "",     "JPG", "",     "3", "2"}, "no tiene ocupación (ASIG vacío)" + n),
      Omitida("hora sin tramo",         {"",   "GUA", "GUA",  "JPG", "",     "3", "7"}, kSinTramo),
      SinColocar("ocupacion sin colocar", {"", "GUA", "GUA",  "JPG", "",     "0", "0"}),
      Omitida("ocupacion dia sin hora", {"",   "GUA", "GUA",  "JPG", "",     "2", ""},  "Tabulix le ha dado día pero no hora" + n),
      Revisar(Ocupacion("ocupacion repetida", {"", "GUA", "GUA", "JPG", "",  "7", "3"}, O("D", "5", "11:00", "11:55")),
              "repite la fila 27 de SOLUC: la misma sesión se ha pasado a ITACA dos veces"),
  };
  // clang-format on
  return casos;
}

// All cases go into one SOLUC and the expectations are built from them. Omissions are split by
// kind because the group pass reports all of its omissions before the duty pass reports any.
TEST_F(PasadasTest, CadaFilaDaSuElementoOSuMotivo) {
  std::vector<SolucValues> filas;
  std::vector<AttributeList> grupo, ocupacion;
  std::vector<std::string> omitidasGrupo, omitidasOcupacion, cambios;
  long sinColocar = 0;
  for (std::size_t i = 0; i < Casos().size(); ++i) {
    const Caso& c = Casos()[i];
    filas.push_back(c.fila);
    if (c.grupo) grupo.push_back(*c.grupo);
    if (c.ocupacion) ocupacion.push_back(*c.ocupacion);
    const std::string fila = "[SOLUC fila " + std::to_string(i + 1) + "] ";
    if (!c.omitida.empty()) {
      // A duty's ASIG is its TAREA.
      (c.fila[1] == c.fila[2] ? omitidasOcupacion : omitidasGrupo).push_back(fila + c.omitida);
    }
    if (c.sinColocar) ++sinColocar;
    if (!c.cambio.empty()) cambios.push_back(fila + c.cambio);
  }
  Pasadas(kSolucFields, filas);

  // Named one by one, so that a failure says which case.
  const auto escritosGrupo = ElementsOf(Root().child("horarios_grupo"));
  const auto escritosOcupacion = ElementsOf(Root().child("horarios_ocupaciones"));
  std::size_t g = 0, o = 0;
  for (const Caso& c : Casos()) {
    if (c.grupo) {
      ASSERT_LT(g, escritosGrupo.size()) << c.nombre;
      EXPECT_EQ(escritosGrupo[g++], *c.grupo) << c.nombre;
    }
    if (c.ocupacion) {
      ASSERT_LT(o, escritosOcupacion.size()) << c.nombre;
      EXPECT_EQ(escritosOcupacion[o++], *c.ocupacion) << c.nombre;
    }
  }
  EXPECT_EQ(escritosGrupo, grupo);
  EXPECT_EQ(escritosOcupacion, ocupacion);
  EXPECT_EQ(escritasGrupo, static_cast<long>(grupo.size()));
  EXPECT_EQ(escritasOcupaciones, static_cast<long>(ocupacion.size()));

  std::vector<std::string> omitidas = omitidasGrupo;
  omitidas.insert(omitidas.end(), omitidasOcupacion.begin(), omitidasOcupacion.end());
  EXPECT_EQ(MotivosPorFila(report.omitted), omitidas);
  EXPECT_EQ(MotivosPorFila(report.changed), cambios);
  EXPECT_EQ(report.unplaced, sinColocar);
  // The report records each collection's name and count in the order the passes wrote them.
  EXPECT_THAT(report.rows,
              ElementsAre(std::pair<std::string, long>{"horarios_grupo", grupo.size()},
                          std::pair<std::string, long>{"horarios_ocupaciones", ocupacion.size()}));
}

// A row on a session that the chosen template lacks in the source is written
// and named; the sessions of other templates do not count.
TEST_F(PasadasTest, UnaSesionQueLaPlantillaNoTieneSeNombra) {
  // P1's Wednesday session 2 is written as " 2" and must still match row 1, so the blank is
  // ignored. P2's Saturday session must not cover row 2, which is on Saturday but under P1.
  Fuente(
      "<sesiones_horario>"
      "<sesion_horario plantilla=\"P1\" dia_semana=\"L\" sesion_orden=\"1\"/>"
      "<sesion_horario plantilla=\"P1\" dia_semana=\"X\" sesion_orden=\" 2\"/>"
      "<sesion_horario plantilla=\"P2\" dia_semana=\"S\" sesion_orden=\"1\"/>"
      "</sesiones_horario>");
  Pasadas(kSolucFields, {{"1A", "MAT", "*479", "JPG", "A101", "3", "2"},
                         {"1A", "MAT", "*479", "JPG", "A101", "6", "1"},
                         {"", "GUA", "GUA", "JPG", "", "1", "1"},
                         {"", "GUA", "GUA", "JPG", "", "1", "2"}});
  EXPECT_EQ(ElementsOf(Root().child("horarios_grupo")).size(), 2u);
  EXPECT_EQ(ElementsOf(Root().child("horarios_ocupaciones")).size(), 2u);
  // Only rows 2 and 4 are named, and both are still written.
  EXPECT_THAT(report.changed,
              ElementsAre("Sábado, 1.ª sesión, grupo 1A, asignatura MAT, profesor JPG, aula A101: "
                          "la plantilla horaria no tiene esa sesión ese día: se ha pasado a ITACA "
                          "igualmente. [SOLUC fila 2]",
                          "Lunes, 2.ª sesión, ocupación GUA, profesor JPG: la plantilla horaria no "
                          "tiene esa sesión ese día: se ha pasado a ITACA igualmente. [SOLUC fila "
                          "4]"));
}

// A code that Tabulix's tables give back and the source does not have (edited
// in Tabulix) is written as it stands, and the session is named.
TEST_F(PasadasTest, UnCodigoQueElDocumentoNoTieneSeNombra) {
  // The source has the group, subject and duty codes but lacks teacher 11111111A and room AÑ1, the
  // codes the tables give for JPG and AÑ. Row 1's teacher XYZ is unknown in PROFT and is reported
  // only as that. Row 2 lists both missing codes in one line.
  Fuente(
      "<grupos><grupo codigo=\"G1A\"/><grupo codigo=\"G2B\"/></grupos>"
      "<contenidos><contenido codigo=\"MAT1\"/><contenido codigo=\"FIS1\"/></contenidos>"
      "<ocupaciones><ocupacion codigo=\"GUARD\"/><ocupacion codigo=\"REU\"/></ocupaciones>"
      "<docentes><docente documento=\"22222222B\"/><docente documento=\"33333333C\"/>"
      "</docentes>"
      "<aulas><aula codigo=\"101\"/><aula codigo=\"102\"/></aulas>");
  Pasadas(kSolucFields, {{"1A", "MAT", "*479", "XYZ", "A101", "3", "2"},
                         {"1A", "MAT", "*479", "JPG", "AÑ", "3", "1"},
                         {"", "GUA", "GUA", "JPG", "", "1", "1"}});
  EXPECT_EQ(ElementsOf(Root().child("horarios_grupo")).size(), 2u);
  EXPECT_EQ(ElementsOf(Root().child("horarios_ocupaciones")).size(), 1u);
  EXPECT_THAT(MotivosPorFila(report.changed),
              ElementsAre("[SOLUC fila 1] el profesor no está en Profesores (PROFT): se ha pasado "
                          "a ITACA sin docente",
                          "[SOLUC fila 2] el documento no tiene docente «11111111A», aula «AÑ1»: "
                          "se ha pasado a ITACA tal cual",
                          "[SOLUC fila 3] el documento no tiene docente «11111111A»: se ha pasado "
                          "a ITACA tal cual"));
}

// A code read from SOLUC shows its control characters escaped: one line per
// item, nothing a terminal would obey.
TEST_F(PasadasTest, LosCaracteresDeControlSeVenEscapados) {
  // A newline in CODGRUPO and an escape sequence in AULA: 1\nA is no known group, so the row is
  // omitted, and that omission is the one item checked.
  Pasadas(kSolucFields, {{"1\nA", "MAT", "*479", "JPG", "A\x1b[2J", "3", "2"}});
  ASSERT_EQ(report.omitted.size(), 1u);
  EXPECT_THAT(report.omitted[0], HasSubstr("grupo 1\\nA, asignatura MAT"));
  EXPECT_THAT(report.omitted[0], HasSubstr("aula A\\x1B[2J"));
  // The escape byte must appear nowhere in the whole report text, not only in the omitted line.
  EXPECT_EQ(report.Text().find('\x1b'), std::string::npos);
  EXPECT_EQ(report.omitted[0].find('\n'), std::string::npos);
}

TEST_F(PasadasTest, LaRaizRecibeLasDosColeccionesEnOrden) {
  // The third row repeats the first, so the group collection must hold two identical elements.
  Pasadas(kSolucFields, {{"1A", "MAT", "*479", "JPG", "A101", "3", "2"},
                         {"", "GUA", "GUA", "JPG", "", "3", "2"},
                         {"1A", "MAT", "*479", "JPG", "A101", "3", "2"}});
  std::vector<std::string> hijos;
  for (const auto& h : Root().children()) hijos.push_back(h.name());
  EXPECT_THAT(hijos, ElementsAre("horarios_grupo", "horarios_ocupaciones"));
  // Nothing is merged: the same session twice gives two elements.
  const auto sesiones = ElementsOf(Root().child("horarios_grupo"));
  ASSERT_EQ(sesiones.size(), 2u);
  EXPECT_EQ(sesiones[0], sesiones[1]);
}

// Even with no rows both collections are written as empty elements, and both counts are 0 rather
// than -1.
TEST_F(PasadasTest, SinFilasLasColeccionesQuedanVacias) {
  Pasadas(kSolucFields, {});
  EXPECT_TRUE(Root().child("horarios_grupo"));
  EXPECT_FALSE(Root().child("horarios_grupo").first_child());
  EXPECT_TRUE(Root().child("horarios_ocupaciones"));
  EXPECT_FALSE(Root().child("horarios_ocupaciones").first_child());
  EXPECT_EQ(escritasGrupo, 0);
  EXPECT_EQ(escritasOcupaciones, 0);
}

// The chosen template code is written as it was chosen, accents included.
TEST_F(PasadasTest, LaPlantillaEsLaElegida) {
  plantilla = Cp("MAÑANA");
  Pasadas(kSolucFields, {{"1A", "MAT", "*479", "JPG", "A101", "3", "2"},
                         {"", "GUA", "GUA", "JPG", "", "3", "2"}});
  // After pugixml parses the result, the attribute must read MAÑANA exactly, in both collections.
  EXPECT_STREQ(Root().child("horarios_grupo").first_child().attribute("plantilla").value(),
               "MAÑANA");
  EXPECT_STREQ(Root().child("horarios_ocupaciones").first_child().attribute("plantilla").value(),
               "MAÑANA");
}

// DIA and HORA as text fields, as another program may write them: numbers
// with blanks around them still read as numbers; anything else stops.
TEST_F(PasadasTest, DiaYHoraEnCamposDeTexto) {
  // DIA becomes a 4-character text field and HORA a 6-character one. " 3" still reads as day 3,
  // giving a Wednesday session.
  std::vector<FieldDef> campos = kSolucFields;
  campos[5] = {"DIA", FieldKind::Text, 4};
  campos[6] = {"HORA", FieldKind::Text, 6};
  Pasadas(campos, {{"1A", "MAT", "*479", "JPG", "A101", " 3", "2"}});
  EXPECT_EQ(ElementsOf(Root().child("horarios_grupo")),
            std::vector<AttributeList>{G("X", "2", "08:55", "09:50")});
}

TEST_F(PasadasTest, UnDiaOUnaHoraQueNoEsNumeroDetieneLaPasada) {
  std::vector<FieldDef> campos = kSolucFields;
  campos[5] = {"DIA", FieldKind::Text, 4};
  campos[6] = {"HORA", FieldKind::Text, 6};
  // Both "X" as a day and "2:00" as an hour are not numbers and must make the group pass throw an
  // Error that names SOLUC.
  for (const SolucValues& fila : {SolucValues{"1A", "MAT", "*479", "JPG", "A101", "X", "2"},
                                  SolucValues{"1A", "MAT", "*479", "JPG", "A101", "3", "2:00"}}) {
    CreateTestTable(carpeta.Path(), "SOLUC", campos, {fila});
    XmlDocument doc = XmlDocument::FromProlog(ReadCentro(carpeta / "fuente.xml").prolog);
    XmlOut raiz = doc.ReplaceRoot("centro");
    // tablas is local to the loop, so it is destroyed at the end of each iteration, before the
    // next CreateTestTable rewrites SOLUC.
    TablasPasadas tablas(carpeta.Path());
    const SourceCodes codigos;
    SolutionPasses p = tablas.Para(raiz, plantilla, report, codigos);
    try {
      ExportarHorariosGrupo(p);
      // Reaching this line means the pass accepted a value that is not a number.
      ADD_FAILURE() << "sin error para " << fila[5] << " " << fila[6];
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), HasSubstr("SOLUC")) << e.what();
    }
  }
}

// A row of the solution is named by its day and session and by Tabulix's
// codes, with the names the tables give its subject or duty and its teacher;
// naming it changes nothing of what is written.
TEST_F(PasadasTest, UnaFilaSeNombraConLosNombresDeSusTablas) {
  // ASIGNOMT and PROFT are rewritten with names, so the report shows "(Matemáticas)", "(Guardia)"
  // and "(Pérez García, Juan)" after the codes.
  CreateTestTable(carpeta.Path(), "ASIGNOMT",
                  layouts::ASIGNOMT().Only({"COD", "ABREV_ITACA", "NOMBRE"}),
                  {{"MAT", "MAT1", "Matemáticas"}, {"GUA", "GUARD", "Guardia"}});
  CreateTestTable(carpeta.Path(), "PROFT",
                  layouts::PROFT().Only({"ABREV", "DNI", "ENSENANZA", "NOMBRE"}),
                  {{"JPG", "11111111A", "E9", "Pérez García, Juan"}});
  Pasadas(kSolucFields,
          {{"1A", "MAT", "*479", "JPG", "B2", "3", "2"}, {"", "GUA", "GUA", "JPG", "", "3", "7"}});
  EXPECT_THAT(ElementsOf(Root().child("horarios_grupo")),
              ElementsAre(G("X", "2", "08:55", "09:50", "11111111A", "")));
  EXPECT_THAT(report.changed,
              ElementsAre("Miércoles, 2.ª sesión, grupo 1A, asignatura MAT (Matemáticas), profesor "
                          "JPG (Pérez García, Juan), aula B2: el aula no está en Aulas (AULAT): se "
                          "ha pasado a ITACA sin aula. [SOLUC fila 1]"));
  // A row whose hour has no session is named by "hora 7 de Tabulix" instead of a session order.
  EXPECT_THAT(report.omitted,
              ElementsAre("Miércoles, hora 7 de Tabulix, ocupación GUA (Guardia), profesor JPG "
                          "(Pérez García, Juan): esa hora no está en Días y horas (DIASHORAST): no "
                          "se ha pasado a ITACA. [SOLUC fila 2]"));
}

// A code that a table holds cut to its field's size goes back whole, as the
// source has it: ITACA knows the 11-character module code, not its first 10.
TEST_F(PasadasTest, LosCodigosCortadosVuelvenEnteros) {
  // The source holds the 11-character codes. The tables give them back through ASIGNOMT's
  // ABREV_ITACA, and the result must carry the source's whole codes.
  Fuente(
      "<grupos><grupo codigo=\"G1A\"/></grupos>"
      "<contenidos><contenido codigo=\"0123456789X\" curso=\"C1\"/></contenidos>"
      "<ocupaciones><ocupacion codigo=\"GUARDIA0001\"/></ocupaciones>");
  CreateTestTable(carpeta.Path(), "ASIGNOMT", layouts::ASIGNOMT().Only({"COD", "ABREV_ITACA"}),
                  {{"01234567X", "0123456789X"}, {"*001", "GUARDIA0001"}});
  Pasadas(kSolucFields, {{"1A", "01234567X", "*479", "JPG", "A101", "3", "2"},
                         {"", "*001", "*001", "JPG", "", "3", "2"}});
  EXPECT_STREQ(Root().child("horarios_grupo").first_child().attribute("contenido").value(),
               "0123456789X");
  EXPECT_STREQ(Root().child("horarios_ocupaciones").first_child().attribute("ocupacion").value(),
               "GUARDIA0001");
}

// Complete replaces a value only when it is exactly as long as the field and begins exactly one
// longer source code. A value with two such codes, a value that is a whole code of its own, a
// shorter value, an unknown value and the empty string all come back unchanged.
TEST(CodigosCortadosTest, SoloUnCodigoMasLargoQueEmpieceIgual) {
  TestFolder carpeta;
  // " LABORATORIO1 " has blanks around it yet completes LABORATORI, and an aula with no code is
  // accepted by Add.
  WriteWholeFile(carpeta / "f.xml",
                 "<centro><aulas>"
                 "<aula codigo=\" LABORATORIO1 \"/><aula codigo=\"INFORMATICA1\"/>"
                 "<aula codigo=\"INFORMATICA2\"/><aula codigo=\"TALLERMECAN\"/>"
                 "<aula codigo=\"TALLERMECA\"/><aula codigo=\"A1\"/><aula/>"
                 "</aulas></centro>");
  SourceCodeList aulas;
  aulas.Add(ReadCentro(carpeta / "f.xml").aulas, &Aula::codigo);
  const std::vector<std::tuple<std::string, int, std::string>> casos = {
      {"LABORATORI", 10, "LABORATORIO1"},  // one code begins so: it was cut
      {"INFORMATIC", 10, "INFORMATIC"},    // two do: which one is unknown
      {"TALLERMECA", 10, "TALLERMECA"},    // a whole code of its own
      {"LABORATOR", 10, "LABORATOR"},      // shorter than the field: not cut
      {"A1", 10, "A1"},
      {"LABORAT", 7, "LABORATORIO1"},
      {"ZZZZZZZZZZ", 10, "ZZZZZZZZZZ"},
      {"", 10, ""}};
  for (const auto& [valor, tamano, esperado] : casos) {
    EXPECT_EQ(aulas.Complete(valor, tamano), esperado) << valor;
  }
}

TEST(LetraDiaTest, LetrasDeLaSemana) {
  const std::vector<std::pair<long long, std::string>> casos = {
      {1, "L"}, {2, "M"}, {3, "X"}, {4, "J"}, {5, "V"}, {6, "S"},
      {7, "D"}, {0, ""},  {8, ""},  {-1, ""}, {17, ""}};
  // Days 1 to 7 give L, M, X, J, V, S, D. Any other value, including 0, gives an empty letter.
  for (const auto& [dia, letra] : casos) EXPECT_EQ(DayLetter(dia), letra) << dia;
}

TEST(TextoHoraTest, EnterosSinDecimales) {
  EXPECT_EQ(HourText(3), "3");
  EXPECT_EQ(HourText(3.0), "3");
  EXPECT_EQ(HourText(12), "12");
  EXPECT_EQ(HourText(-1), "-1");
  // Whole hours lose the ".0", and a fraction stays visible, as in the report line for HORA 2.5.
  EXPECT_EQ(HourText(2.5), "2.5");
}

}  // namespace
}  // namespace velmora::testing
