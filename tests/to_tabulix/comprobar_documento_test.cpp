// The check of the whole document before the run touches any table: every
// attribute that a step will read, where it will read it.
#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

// Prefixed to every document this file builds, both in Error and in the runs of the last test,
// ahead of the collections under test.
const std::string kPlantilla =
    Collection("plantillas_horario", "plantilla_horario", {Plantilla("P1"), Plantilla("P2")}) +
    Collection(
        "sesiones_horario", "sesion_horario",
        {Sesion("P1", "L", "1", "08:00", "08:55"), Sesion("P1", "L", "2", "08:55", "09:50")});

// The run's error, or "" when it finished or when the document passed this
// check and holds no school at all (a case of one collection).
std::string Error(const std::string& colecciones, const std::string& idioma = "VALENCIÁ") {
  // A new school per call, so no case sees the tables of another.
  School escuela;
  // A table that exists before the run lets the comparison below show that a document failing the
  // check leaves every existing table file as it was.
  Table::Create(TableFile(escuela.Xtemp(), "PROFT"), {{"VIEJA", FieldKind::Text, 5}});
  // The names of the files in Xtemp before the run, taken after PROFT exists.
  const auto antes = FilesIn(escuela.Xtemp());
  TestRun c;
  try {
    // The first option stays empty here, while the last test passes "P1" in its place. The
    // language decides which name attributes the check asks for, as the Castilian case at the end
    // of the first test shows.
    RunExport(c, escuela, escuela.Write(kPlantilla + colecciones), {std::nullopt, idioma});
  } catch (const velmora::Error& e) {
    // Whatever error the run raises, Xtemp must hold the same files as before, so the check has to
    // fail before any table is created or rewritten.
    EXPECT_EQ(FilesIn(escuela.Xtemp()), antes);
    const std::string error = e.what();
    // A document that passes the check but holds no school ends with this message. It counts as
    // complete, which is what lets most cases hold only one or two collections.
    if (error.ends_with("ni aulas (aula). No se ha modificado ninguna tabla.")) return "";
    return error;
  }
  // A run that ends without an error must still report result code 1.
  EXPECT_EQ(c.state.resultCode, 1);
  return "";
}

// An element written by hand: <singular a="v" .../> inside its collection.
std::string ElementsOf(const std::string& plural, const std::string& singular,
                       const std::vector<std::string>& atributos) {
  // Each string in atributos goes in verbatim, so an attribute can be left out entirely and ""
  // gives an element with none; ElementsOf("aulas", "aula", {"codigo=\"A\""}) yields <aulas><aula
  // codigo="A"/></aulas>.
  std::string xml = "<" + plural + ">";
  for (const auto& a : atributos) xml += "<" + singular + " " + a + "/>";
  return xml + "</" + plural + ">";
}

// A teacher with every attribute but tipo_docente, so a case can add a type of its own.
const std::string kDocenteSinTipo =
    "apellido1=\"A\" apellido2=\"B\" nombre=\"C\" documento=\"1\" ensenanza=\"E\"";
// A type P teacher, which the first case shows needs no fecha_ingreso.
const std::string kDocente = kDocenteSinTipo + " tipo_docente=\"P\"";
// The group attributes other than codigo and the two tutors, which each case writes itself.
const std::string kGrupo = "nombre=\"G\" turno=\"M\" ensenanza=\"ESO\"";

// Each case either leaves out an attribute that is read only in some cases, or leaves it out where
// it is not read. It names the line of the message it expects.
TEST(CheckDocument, AttributesReadOnlyInSomeCases) {
  struct Caso {
    const char* nombre;
    std::string colecciones;
    std::string falta;  // "" when the document is complete
  };
  // Values are trimmed before the check decides: " D " makes a type D teacher, " P1 " a session of
  // P1, and padre=" " or tutor_ppal=" " count as blank. Teachers or group sessions in a collection
  // of one are not read, yet a single duty session is. Programmes are read only when groups are
  // present. Then the first ESO element, the programme kGrupo uses, needs an abbreviation, while
  // BAT and a later ESO do not. Rooms need codigo present, even when it is empty.
  const std::vector<Caso> casos = {
      {"a type D teacher needs a date",
       ElementsOf("docentes", "docente", {kDocente, kDocenteSinTipo + " tipo_docente=\" D \""}),
       "falta el atributo «fecha_ingreso» en /centro/docentes/docente[2]"},
      {"other teachers need none", ElementsOf("docentes", "docente", {kDocente, kDocente}), ""},
      {"a single teacher is not read", ElementsOf("docentes", "docente", {""}), ""},
      {"a course without parent needs its abbreviation",
       ElementsOf("cursos", "curso", {"padre=\"\" codigo=\"C1\" ensenanza=\"E\"", "padre=\"X\""}),
       "falta el atributo «abreviatura» en /centro/cursos/curso[1]"},
      {"a course left out needs no code",
       ElementsOf("cursos", "curso",
                  {"padre=\"\" abreviatura=\"ESO\"",
                   "padre=\" \" abreviatura=\"1ESO\" codigo=\"C1\" ensenanza=\"E\""}),
       ""},
      {"a course with a parent needs everything",
       ElementsOf(
           "cursos", "curso",
           {"padre=\"X\" abreviatura=\"B\" codigo=\"C1\"", "padre=\"\" abreviatura=\"ESO\""}),
       "falta el atributo «ensenanza» en /centro/cursos/curso[1]"},
      {"a group with a first tutor needs no second",
       ElementsOf("grupos", "grupo",
                  {"codigo=\"1A\" tutor_ppal=\"1\" " + kGrupo,
                   "codigo=\"1B\" tutor_ppal=\"\" tutor_sec=\"\" " + kGrupo}),
       ""},
      {"a group without a first tutor needs the second",
       ElementsOf("grupos", "grupo",
                  {"codigo=\"1A\" tutor_ppal=\"1\" " + kGrupo,
                   "codigo=\"1B\" tutor_ppal=\" \" " + kGrupo}),
       "falta el atributo «tutor_sec» en /centro/grupos/grupo[2]"},
      {"a programme looked up needs its abbreviation",
       ElementsOf("grupos", "grupo",
                  {"codigo=\"1A\" tutor_ppal=\"1\" " + kGrupo,
                   "codigo=\"1B\" tutor_ppal=\"1\" " + kGrupo}) +
           ElementsOf("ensenanzas", "ensenanza", {"ensenanza=\"BAT\"", "ensenanza=\"ESO\""}),
       "falta el atributo «abreviatura» en /centro/ensenanzas/ensenanza[2]"},
      {"a programme not looked up needs none",
       ElementsOf("grupos", "grupo",
                  {"codigo=\"1A\" tutor_ppal=\"1\" " + kGrupo,
                   "codigo=\"1B\" tutor_ppal=\"1\" " + kGrupo}) +
           ElementsOf(
               "ensenanzas", "ensenanza",
               {"ensenanza=\"BAT\"", "ensenanza=\"ESO\" abreviatura=\"ESO\"", "ensenanza=\"ESO\""}),
       ""},
      {"every programme gives its key",
       ElementsOf("grupos", "grupo",
                  {"codigo=\"1A\" tutor_ppal=\"1\" " + kGrupo,
                   "codigo=\"1B\" tutor_ppal=\"1\" " + kGrupo}) +
           ElementsOf("ensenanzas", "ensenanza",
                      {"ensenanza=\"ESO\" abreviatura=\"ESO\"", "abreviatura=\"X\""}),
       "falta el atributo «ensenanza» en /centro/ensenanzas/ensenanza[2]"},
      {"programmes are not read when nothing looks them up",
       ElementsOf("ensenanzas", "ensenanza", {"", ""}), ""},
      {"the link of a group to its course",
       ElementsOf("grupos", "grupo",
                  {"codigo=\"1A\" tutor_ppal=\"1\" " + kGrupo,
                   "codigo=\"1B\" tutor_ppal=\"1\" " + kGrupo}) +
           ElementsOf("cursos_grupo", "curso_grupo", {"grupo=\"1B\"", "grupo=\"9Z\""}),
       "falta el atributo «curso» en /centro/cursos_grupo/curso_grupo[1]"},
      {"subjects need the name of the language only",
       ElementsOf("contenidos", "contenido",
                  {"codigo=\"M\" curso=\"C\" nombre_val=\"M\"",
                   "codigo=\"N\" curso=\"C\" nombre_val=\"N\""}),
       ""},
      {"duties too",
       ElementsOf("ocupaciones", "ocupacion",
                  {"codigo=\"G\" nombre_val=\"G\"", "codigo=\"B\" nombre_cas=\"B\""}),
       "falta el atributo «nombre_val» en /centro/ocupaciones/ocupacion[2]"},
      {"rooms need a code, even an empty one",
       ElementsOf("aulas", "aula", {"codigo=\"\" nombre=\"A\"", "nombre=\"B\""}),
       "falta el atributo «codigo» en /centro/aulas/aula[2]"},
      {"sessions of another template give only their template, and none is of the chosen one",
       ElementsOf("horarios_grupo", "horario_grupo", {"plantilla=\"P2\"", "plantilla=\" P2 \""}),
       "sesiones de la plantilla «P1» (horario_grupo)"},
      {"sessions of the chosen template give everything",
       ElementsOf("horarios_grupo", "horario_grupo",
                  {"plantilla=\"P2\"",
                   "plantilla=\" P1 \" grupo=\"1A\" curso=\"C\" contenido=\"M\" docente=\"1\""}),
       "falta el atributo «aula» en /centro/horarios_grupo/horario_grupo[2]"},
      {"every session gives its template",
       ElementsOf("horarios_grupo", "horario_grupo", {"plantilla=\"P2\"", "grupo=\"1A\""}),
       "falta el atributo «plantilla» en /centro/horarios_grupo/horario_grupo[2]"},
      {"a single group session is not read", ElementsOf("horarios_grupo", "horario_grupo", {""}),
       ""},
      {"a single duty session is read",
       ElementsOf("horarios_ocupaciones", "horario_ocupacion",
                  {"ocupacion=\"G\" plantilla=\"P2\""}),
       "falta el atributo «docente» en /centro/horarios_ocupaciones/horario_ocupacion[1]"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    // Each case runs against a fresh school in the default Valencian language.
    const std::string error = Error(caso.colecciones);
    if (caso.falta.empty()) {
      // A complete document must finish, or fail only for lacking a school.
      EXPECT_EQ(error, "");
    } else {
      // A search rather than equality, because the message also holds its heading and may list
      // other missing attributes of the same document.
      EXPECT_NE(error.find(caso.falta), std::string::npos) << error;
    }
  }
  // In Castilian the subjects need their Castilian name.
  EXPECT_NE(Error(ElementsOf("contenidos", "contenido",
                             {"codigo=\"M\" curso=\"C\" nombre_val=\"M\"",
                              "codigo=\"N\" curso=\"C\" nombre_cas=\"N\""}),
                  "CASTELLANO")
                .find("falta el atributo «nombre_cas» en /centro/contenidos/contenido[1]"),
            std::string::npos);
}

// Every missing attribute goes into one message, one line each, teachers before rooms, each
// element named by its position. The second teacher lacks tipo_docente, so it is not type D and
// fecha_ingreso is not asked for. Its five lines come in a fixed order that is not alphabetical.
TEST(CheckDocument, ListsEveryMissingAttributeAtOnce) {
  const std::string error =
      Error(ElementsOf("docentes", "docente", {kDocente, "apellido1=\"A\""}) +
            ElementsOf("aulas", "aula", {"codigo=\"A\"", "codigo=\"B\" nombre=\"B\""}));
  EXPECT_EQ(error,
            "El documento «ies.xml» está incompleto: faltan atributos que la conversión necesita. "
            "No se ha modificado ninguna tabla.\n"
            "  falta el atributo «apellido2» en /centro/docentes/docente[2]\n"
            "  falta el atributo «nombre» en /centro/docentes/docente[2]\n"
            "  falta el atributo «tipo_docente» en /centro/docentes/docente[2]\n"
            "  falta el atributo «documento» en /centro/docentes/docente[2]\n"
            "  falta el atributo «ensenanza» en /centro/docentes/docente[2]\n"
            "  falta el atributo «nombre» en /centro/aulas/aula[1]");
}

// Thirty rooms without attributes each lack codigo and nombre, giving 60 lines. Only the first 20
// are shown, which reach aula[10], and the rest are counted: 60 - 20 = 40 more.
TEST(CheckDocument, ALongListEndsWithHowManyMore) {
  std::vector<std::string> vacias(30, "");
  const std::string error = Error(ElementsOf("aulas", "aula", vacias));
  EXPECT_NE(error.find("falta el atributo «codigo» en /centro/aulas/aula[10]"), std::string::npos);
  EXPECT_EQ(error.find("/centro/aulas/aula[11]"), std::string::npos);
  EXPECT_NE(error.find("\n  y 40 más."), std::string::npos) << error;
}

// Whatever single attribute a school lacks, the check names it before any
// step could stop on it half-way, table by table: each step reads what its
// declaration lists, in the cases it lists. The school takes every case
// (a "D" teacher, a course without parent and one left out, a group with
// only a second tutor, sessions of another template), in both languages and
// with either answer to the several-templates question.
TEST(CheckDocument, NoStepStopsOnAnAttributeTheCheckLetThrough) {
  // Every collection below holds at least two elements, so none is passed over as a collection of
  // one.
  struct Coleccion {
    const char* plural;
    const char* singular;
    std::vector<AttributeList> elementos;
  };
  // A full group session of course C1 on day L, order 1; only template, group, subject, teacher
  // and room vary.
  auto sesion = [](const std::string& plantilla, const std::string& grupo,
                   const std::string& contenido, const std::string& docente,
                   const std::string& aula) {
    return AttributeList{{"plantilla", plantilla}, {"grupo", grupo},     {"curso", "C1"},
                         {"contenido", contenido}, {"docente", docente}, {"aula", aula},
                         {"dia_semana", "L"},      {"sesion_orden", "1"}};
  };
  // A duty session on template P1, day M, order 2.
  auto guardia = [](const std::string& ocupacion, const std::string& docente) {
    return AttributeList{{"ocupacion", ocupacion},
                         {"docente", docente},
                         {"plantilla", "P1"},
                         {"dia_semana", "M"},
                         {"sesion_orden", "2"}};
  };
  // The second teacher and duty B1 are given fewer arguments than the first of their kind. Course
  // C3 has parent C1, while C2, "ESO", is given none.
  const std::vector<Coleccion> escuela = {
      {"docentes",
       "docente",
       {Docente("García", "Pérez", "Ana", "11A", "D"), Docente("Mas", "Roig", "Pau", "22B")}},
      {"ensenanzas", "ensenanza", {Ensenanza("ESO", "ESO"), Ensenanza("BAT", "BAT")}},
      {"cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "ESO"), Curso("C3", "B", "C1")}},
      {"cursos_grupo", "curso_grupo", {CursoGrupo("1A", "C1"), CursoGrupo("1B", "C1")}},
      {"grupos", "grupo", {Grupo("1A", "11A"), Grupo("1B", "", "22B")}},
      {"contenidos",
       "contenido",
       {Contenido("MAT", "C1", "Matemàtiques", "Matemáticas"),
        Contenido("VAL", "C1", "Valencià", "Valenciano")}},
      {"ocupaciones",
       "ocupacion",
       {Ocupacion("G1", "Guàrdia", "Guardia"), Ocupacion("B1", "Biblio")}},
      {"aulas", "aula", {Aula("A1", "Aula 1"), Aula("A2", "Aula 2")}},
      {"horarios_grupo",
       "horario_grupo",
       {sesion("P1", "1A", "MAT", "11A", "A1"), sesion("P1", "1B", "VAL", "22B", "A2"),
        sesion("P2", "1A", "VAL", "22B", "A1")}},
      {"horarios_ocupaciones", "horario_ocupacion", {guardia("G1", "11A"), guardia("B1", "22B")}},
  };
  // The school's document without the attribute `a` of element `e` of
  // collection `k` (none when k is past the end).
  auto documento = [&](std::size_t k, std::size_t e, std::size_t a) {
    std::string xml;
    for (std::size_t i = 0; i < escuela.size(); ++i) {
      // A copy, so erasing below never changes escuela for the next call.
      std::vector<AttributeList> elementos = escuela[i].elementos;
      // Removes the a-th attribute in list order; the loops keep a below the element's size.
      if (i == k) elementos[e].erase(elementos[e].begin() + static_cast<std::ptrdiff_t>(a));
      xml += Collection(escuela[i].plural, escuela[i].singular, elementos);
    }
    return xml;
  };
  // One run in a new folder, with both questions answered beforehand: SeveralTemplates with todas
  // and QuitarSinClases with No.
  auto corrida = [&](const std::string& colecciones, const char* idioma, Answer todas) {
    School carpeta;
    TestRun c;
    c.dialogos.answers = {{Question::SeveralTemplates, todas},
                          {Question::QuitarSinClases, Answer::No}};
    try {
      // Template P1 is chosen, so the third group session, on P2, is one of another template.
      RunExport(c, carpeta, carpeta.Write(kPlantilla + colecciones), {"P1", idioma});
    } catch (const velmora::Error& e) {
      return std::string(e.what());
    }
    // Returns "" when the run finished with result code 1 and "sin terminar" when it ended without
    // error but without that code. Otherwise it returns the error text.
    return c.state.resultCode == 1 ? std::string() : "sin terminar";
  };
  // Valencian runs answer No to the several-templates question and Castilian runs answer Yes, so
  // both answers and both languages are covered.
  for (const auto& [idioma, todas] :
       {std::pair{"VALENCIÁ", Answer::No}, std::pair{"CASTELLANO", Answer::Yes}}) {
    SCOPED_TRACE(idioma);
    // The untouched school must finish, or every removal below would fail for a reason of its own
    // and prove nothing. ASSERT ends the test at once.
    ASSERT_EQ(corrida(documento(escuela.size(), 0, 0), idioma, todas), "");
    for (std::size_t k = 0; k < escuela.size(); ++k) {
      for (std::size_t e = 0; e < escuela[k].elementos.size(); ++e) {
        // Each attribute of each element is removed on its own, one run per attribute and
        // language.
        for (std::size_t a = 0; a < escuela[k].elementos[e].size(); ++a) {
          SCOPED_TRACE(std::string(escuela[k].singular) + "[" + std::to_string(e + 1) + "] sin " +
                       escuela[k].elementos[e][a].first);
          const std::string error = corrida(documento(k, e, a), idioma, todas);
          // An error that begins with a capital "Falta el atributo" is taken as a step stopping on
          // an attribute mid-run. The check's own message begins otherwise, as the test above
          // shows.
          EXPECT_FALSE(error.starts_with("Falta el atributo")) << error;
          // Either outcome is allowed, the check's error or a finished run, but not a run that
          // ends without error and without result code 1.
          EXPECT_NE(error, "sin terminar");
        }
      }
    }
  }
}

}  // namespace
}  // namespace velmora::testing::exportar
