// Codes are compared whole. A field keeps the first characters of a code
// only, so a code exactly as long as its field, or codes that share the
// characters a field keeps, must still reach their own rows: a school's
// sessions go to their own group, subject, teacher, room and duty.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// A small school whose codes the cases replace: groups G1 and G2 of course
// CA, G3 of course CB; subjects S1 and S2 of CA, S3 of CB; two teachers, two
// rooms, two duties. Each group session has its own group, subject, teacher
// and room.
struct Codigos {
  std::string d1 = "11111111A", d2 = "22222222B";
  std::string ca = "C1", cb = "C2";
  std::string g1 = "1A", g2 = "1B", g3 = "2A";
  std::string s1 = "MAT", s2 = "LEN", s3 = "FIS";
  std::string r1 = "A1", r2 = "A2";
  std::string o1 = "OC001", o2 = "OC002";
  // Duty sessions of teacher d1 whose codes no `ocupacion` lists.
  std::vector<std::string> ocupacionesSinLista;
};

AttributeList SesionGrupo(const std::string& grupo, const std::string& curso,
                          const std::string& contenido, const std::string& docente,
                          const std::string& aula) {
  return {{"plantilla", "T1"},     {"dia_semana", "L"},      {"sesion_orden", "1"},
          {"hora_desde", "08:00"}, {"hora_hasta", "08:55"},  {"grupo", grupo},
          {"curso", curso},        {"contenido", contenido}, {"docente", docente},
          {"aula", aula}};
}

AttributeList SesionOcupacion(const std::string& ocupacion, const std::string& docente) {
  return {{"plantilla", "T1"},     {"dia_semana", "M"},     {"sesion_orden", "2"},
          {"hora_desde", "08:55"}, {"hora_hasta", "09:50"}, {"ocupacion", ocupacion},
          {"docente", docente}};
}

std::string Documento(const Codigos& c) {
  std::vector<AttributeList> ocupaciones = {SesionOcupacion(c.o1, c.d1),
                                            SesionOcupacion(c.o2, c.d2)};
  for (const std::string& o : c.ocupacionesSinLista)
    ocupaciones.push_back(SesionOcupacion(o, c.d1));
  return Collection("plantillas_horario", "plantilla_horario", {Plantilla("T1")}) +
         Collection(
             "sesiones_horario", "sesion_horario",
             {Sesion("T1", "L", "1", "08:00", "08:55"), Sesion("T1", "L", "2", "08:55", "09:50")}) +
         Collection("docentes", "docente",
                    {Docente("Alba", "Box", "Cid", c.d1), Docente("Dora", "Eto", "Fa", c.d2)}) +
         Collection("cursos", "curso", {Curso(c.ca, "1ESO"), Curso(c.cb, "2ESO")}) +
         Collection("cursos_grupo", "curso_grupo",
                    {CursoGrupo(c.g1, c.ca), CursoGrupo(c.g2, c.ca), CursoGrupo(c.g3, c.cb)}) +
         Collection("grupos", "grupo", {Grupo(c.g1), Grupo(c.g2), Grupo(c.g3)}) +
         Collection("contenidos", "contenido",
                    {Contenido(c.s1, c.ca, "Matemàtiques"), Contenido(c.s2, c.ca, "Valencià"),
                     Contenido(c.s3, c.cb, "Física")}) +
         Collection("ocupaciones", "ocupacion",
                    {Ocupacion(c.o1, "Guàrdia"), Ocupacion(c.o2, "Biblioteca")}) +
         Collection("aulas", "aula", {Aula(c.r1, "Aula u"), Aula(c.r2, "Aula dos")}) +
         Collection(
             "horarios_grupo", "horario_grupo",
             {SesionGrupo(c.g1, c.ca, c.s1, c.d1, c.r1), SesionGrupo(c.g2, c.ca, c.s2, c.d2, c.r2),
              SesionGrupo(c.g3, c.cb, c.s3, c.d2, c.r2)}) +
         Collection("horarios_ocupaciones", "horario_ocupacion", ocupaciones);
}

// Rows of a table as "A|B|C", the fields given.
std::vector<std::string> SummaryOf(const std::filesystem::path& xtemp, const std::string& tabla,
                                   const std::vector<std::string>& campos) {
  std::vector<std::string> resumen;
  for (const RowValues& f : ReadRows(xtemp, tabla)) {
    std::string linea;
    for (std::size_t i = 0; i < campos.size(); ++i) linea += (i ? "|" : "") + f.at(campos[i]);
    resumen.push_back(linea);
  }
  return resumen;
}

struct Caso {
  std::string nombre;
  Codigos codigos;
  // ASIGT: CGRUP|CASIG|CPROF|CAULA|HORAS, class rows then duty rows.
  std::vector<std::string> asigt;
  // ASIGNOMT: COD|DECURSO.
  std::vector<std::string> asignomt = {"MAT|1", "LEN|1", "FIS|2", "*001|", "*002|"};
};

Codigos Con(std::function<void(Codigos&)> cambiar) {
  Codigos c;
  cambiar(c);
  return c;
}

// The first code of each pair is longer than its field and starts with the
// second, which is exactly as long as the field: the cut first code must not
// be taken for the second.
const std::vector<Caso>& Casos() {
  static const std::vector<Caso> casos = {
      {"códigos cortos",
       {},
       {"1A|MAT|ABC|A1|1.00", "1B|LEN|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00", "|*001|ABC||1.00",
        "|*002|DEF||1.00"}},
      {"aulas",
       Con([](Codigos& c) {
         c.r1 = "AULA12345XY";
         c.r2 = "AULA12345X";
       }),
       {"1A|MAT|ABC|AULA12341|1.00", "1B|LEN|DEF|AULA12345X|1.00", "2A|FIS|DEF|AULA12345X|1.00",
        "|*001|ABC||1.00", "|*002|DEF||1.00"}},
      {"documentos de docentes",
       Con([](Codigos& c) {
         c.d1 = "DOCUMENTO12345X";
         c.d2 = "DOCUMENTO12345";
       }),
       {"1A|MAT|ABC|A1|1.00", "1B|LEN|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00", "|*001|ABC||1.00",
        "|*002|DEF||1.00"}},
      {"grupos",
       Con([](Codigos& c) {
         c.g1 = "GRUPO1234AX";
         c.g2 = "GRUPO1234A";
       }),
       {"GRUPO123AX|MAT|ABC|A1|1.00", "GRUPO1234A|LEN|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00",
        "|*001|ABC||1.00", "|*002|DEF||1.00"}},
      {"asignaturas",
       Con([](Codigos& c) {
         c.s1 = "ASIGN1234AX";
         c.s2 = "ASIGN1234A";
       }),
       {"1A|ASIGN123AX|ABC|A1|1.00", "1B|ASIGN1234A|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00",
        "|*001|ABC||1.00", "|*002|DEF||1.00"},
       {"ASIGN123AX|1", "ASIGN1234A|1", "FIS|2", "*001|", "*002|"}},
      {"cursos",
       Con([](Codigos& c) {
         c.ca = "CURSO1234AX";
         c.cb = "CURSO1234A";
       }),
       {"1A|MAT|ABC|A1|1.00", "1B|LEN|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00", "|*001|ABC||1.00",
        "|*002|DEF||1.00"}},
      {"ocupaciones",
       Con([](Codigos& c) {
         c.o1 = "OCUPA1234AX";
         c.o2 = "OCUPA1234A";
       }),
       {"1A|MAT|ABC|A1|1.00", "1B|LEN|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00", "|*4AX|ABC||1.00",
        "|*34A|DEF||1.00"},
       {"MAT|1", "LEN|1", "FIS|2", "*4AX|", "*34A|"}},
      // Codes that no `ocupacion` lists give rows without CASIG, told apart by
      // their whole codes.
      {"ocupaciones sin lista",
       Con([](Codigos& c) {
         c.ocupacionesSinLista = {"SINLISTA-01", "SINLISTA-02", "SINLISTA-0"};
       }),
       {"1A|MAT|ABC|A1|1.00", "1B|LEN|DEF|A2|1.00", "2A|FIS|DEF|A2|1.00", "|*001|ABC||1.00",
        "|*002|DEF||1.00", "||ABC||1.00", "||ABC||1.00", "||ABC||1.00"}},
  };
  return casos;
}

TEST(CodigosExactosTest, CadaSesionLlegaASuFila) {
  for (const Caso& caso : Casos()) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    const auto doc = escuela.Write(Documento(caso.codigos));
    TestRun corrida;
    corrida.dialogos.answers = {{Question::SeveralTemplates, Answer::No}};
    RunExport(corrida, escuela, doc, {.plantilla = "T1", .idioma = std::nullopt});
    ASSERT_EQ(corrida.state.resultCode, 1);
    EXPECT_THAT(SummaryOf(escuela.Xtemp(), "ASIGT", {"CGRUP", "CASIG", "CPROF", "CAULA", "HORAS"}),
                ElementsAreArray(caso.asigt));
    EXPECT_THAT(SummaryOf(escuela.Xtemp(), "ASIGNOMT", {"COD", "DECURSO"}),
                ElementsAreArray(caso.asignomt));
  }
}

// A group code given twice: the sessions of the code are counted on the
// first group, whose rows they find first, and the second group is left
// without classes. A code longer than its field must behave as a short one.
TEST(CodigosExactosTest, UnGrupoRepetidoSeCuentaEnElPrimeroAunqueSuCodigoSeaLargo) {
  for (const auto& [codigo, abreviaturas] :
       std::vector<std::pair<std::string, std::vector<std::string>>>{
           {"1A", {"1A", "1A1"}}, {"GRUPO-LARGO-1", {"GRUPO-LA-1", "GRUPO-LA1"}}}) {
    SCOPED_TRACE(codigo);
    Codigos c;
    c.g1 = c.g2 = codigo;
    School escuela;
    const auto doc = escuela.Write(Documento(c));
    TestRun corrida;
    corrida.dialogos.answers = {{Question::SeveralTemplates, Answer::No},
                                {Question::QuitarSinClases, Answer::No}};  // keep the idle group
    RunExport(corrida, escuela, doc, {.plantilla = "T1", .idioma = std::nullopt});
    ASSERT_EQ(corrida.state.resultCode, 1);
    EXPECT_EQ(ColumnValues(escuela.Xtemp(), "GRUPOST", "ABREV"),
              (std::vector<std::string>{abreviaturas[0], abreviaturas[1], "2A"}));
    EXPECT_THAT(SummaryOf(escuela.Xtemp(), "ASIGT", {"CGRUP", "CASIG", "CPROF", "CAULA", "HORAS"}),
                ElementsAreArray(std::vector<std::string>{
                    abreviaturas[0] + "|MAT|ABC|A1|1.00", abreviaturas[0] + "|LEN|DEF|A2|1.00",
                    "2A|FIS|DEF|A2|1.00", "|*001|ABC||1.00", "|*002|DEF||1.00"}));
  }
}

}  // namespace
}  // namespace velmora::testing::exportar
