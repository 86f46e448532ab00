// The ITACA to Tabulix run: file choice, template choice, the checks made
// before any table is touched, and how the run ends.
#include <gmock/gmock.h>

#include "exportar_escuela.h"
#include "exportar_util.h"
#include "itaca/centro_reader.h"
#include "run/questions.h"

namespace velmora::testing::exportar {
namespace {

// In run modes 0 and 2 alike, a chosen path that does not exist ends the run with the single
// message "No existe archivo", before the template chooser is shown or the hourglass is switched
// on. Only mode 2 also closes the window and sets resultCode to -1. In both modes the buttons stay
// enabled and the earlier tables keep their names and bytes.
TEST(BExportarClick, AMissingFileStopsTheRun) {
  for (int modo : {0, 2}) {
    SCOPED_TRACE(modo);
    School escuela;
    WriteEarlierTables(escuela);
    const auto antes = FilesIn(escuela.Xtemp());
    TestRun c;
    c.state.xtemp = escuela.Xtemp();
    c.state.runMode = modo;
    // The fake file dialog hands out the entries of this list in order, so the run gets this path
    // as the user's choice.
    c.dialogos.files.push_back(escuela.Root() / "no-existe.xml");
    BExportarClick(c.state, c.dialogos);
    EXPECT_EQ(c.dialogos.messages, (std::vector<std::string>{"No existe archivo"}));
    // A missing file leaves resultCode at 0 in mode 0 and sets it to -1 in mode 2, which is also
    // the only mode that closes the window.
    EXPECT_EQ(c.state.resultCode, modo == 2 ? -1 : 0);
    EXPECT_EQ(c.dialogos.closed, modo == 2 ? 1 : 0);
    EXPECT_TRUE(c.state.buttonsEnabled);
    EXPECT_TRUE(c.dialogos.templateTags.empty());
    EXPECT_TRUE(c.dialogos.hourglass.empty());
    EXPECT_EQ(FilesIn(escuela.Xtemp()), antes);
  }
}

// Cancelling the file dialog, or closing the template chooser without
// Continuar, ends the run with nothing touched and nothing said, also after
// an earlier run left its document behind; in run mode 2 the window stays.
TEST(BExportarClick, CancellingEndsTheRunWithNothingTouched) {
  // Each case picks which of the two dialogs ends the run, and each is run in both modes.
  struct Caso {
    const char* nombre;
    bool cancelarArchivo;  // else the chooser is closed
  };
  for (const Caso& caso : {Caso{"the file dialog cancelled after an earlier run", true},
                           Caso{"the template chooser closed", false}}) {
    for (int modo : {0, 2}) {
      SCOPED_TRACE(std::string(caso.nombre) + ", run mode " + std::to_string(modo));
      School escuela;
      WriteEarlierTables(escuela);
      const auto antes = FilesIn(escuela.Xtemp());
      const auto documento = escuela.Write(kSchool);
      TestRun c;
      c.state.xtemp = escuela.Xtemp();
      c.state.runMode = modo;
      Prepare(c.dialogos, documento);
      if (caso.cancelarArchivo) {
        // Prepare queued the document's path; replacing it with nullopt makes the file dialog
        // answer as if cancelled.
        c.dialogos.files.front() = std::nullopt;
      } else {
        // The chooser returns a valid code, A1, and the cancelled flag together, so the test shows
        // that the flag alone ends the run.
        c.dialogos.onTemplate = [](const std::filesystem::path&, const std::string&, int) {
          TemplateChoice cerrado;
          cerrado.codigo = "A1";
          cerrado.cancelled = true;
          return cerrado;
        };
      }
      BExportarClick(c.state, c.dialogos);
      EXPECT_TRUE(c.dialogos.messages.empty());
      EXPECT_TRUE(c.dialogos.questions.empty());
      EXPECT_TRUE(c.dialogos.hourglass.empty());
      // One tag is recorded only when the chooser was reached, so a cancelled file dialog leaves
      // the list empty.
      EXPECT_EQ(c.dialogos.templateTags.size(), caso.cancelarArchivo ? 0u : 1u);
      EXPECT_EQ(c.state.resultCode, 0);
      EXPECT_EQ(c.dialogos.closed, 0);
      EXPECT_TRUE(c.state.buttonsEnabled);
      // FilesIn compares every name and every byte, so any rewrite or new file in the working
      // folder would fail here.
      EXPECT_EQ(FilesIn(escuela.Xtemp()), antes);
    }
  }
}

TEST(BExportarClick, AFinishedRunTakesTheChoiceAndEnds) {
  for (int modo : {0, 2}) {
    SCOPED_TRACE(modo);
    School escuela;
    TestRun c;
    c.state.runMode = modo;
    // Typed with blanks around it, the code is still the template's.
    RunExport(c, escuela, escuela.Write(kSchool),
              {modo == 2 ? std::optional<std::string>(" A1 ") : std::nullopt, std::nullopt});
    EXPECT_EQ(c.dialogos.templateTags, (std::vector<int>{kTagItacaToTabulix}));
    EXPECT_EQ(c.state.plantilla, "A1");
    EXPECT_EQ(c.state.turno, "M");
    // Only A1's two Monday sessions are kept; B2's session at 15:00 is not among them. Each text
    // begins with a blank before a one-digit session number.
    EXPECT_EQ(HourSlotTexts(c.state.horas),
              (std::vector<std::string>{" 1 de 08:00 a 08:55", " 2 de 08:55 a 09:50"}));
    // The hourglass goes on once and off once.
    EXPECT_EQ(c.dialogos.hourglass, (std::vector<bool>{true, false}));
    EXPECT_EQ(c.state.resultCode, 1);
    EXPECT_EQ(c.dialogos.messages, (std::vector<std::string>{"Proceso finalizado"}));
    // A finished run leaves the buttons disabled, while a missing file or a cancel leaves them
    // enabled.
    EXPECT_FALSE(c.state.buttonsEnabled);
    EXPECT_EQ(c.dialogos.closed, modo == 2 ? 1 : 0);
    // The old index files go with their tables.
    EXPECT_FALSE(std::filesystem::exists(escuela.Xtemp() / "PROFT.MDX"));
    // report.rows is keyed by table name. ASIGT is not among the names checked here.
    std::vector<std::string> tablas;
    for (const auto& [tabla, filas] : c.state.report.rows) tablas.push_back(tabla);
    for (const char* t : {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "DIASHORAST"}) {
      EXPECT_NE(std::find(tablas.begin(), tablas.end(), t), tablas.end()) << t;
    }
    // Two A1 sessions over seven days make 14 rows.
    EXPECT_EQ(ReadRows(escuela.Xtemp(), "DIASHORAST").size(), 14u);
  }
}

TEST(BExportarClick, TheChoosersLanguageBecomesTheMainWindows) {
  School escuela;
  TestRun c;
  c.state.xtemp = escuela.Xtemp();
  c.dialogos.files.push_back(escuela.Write(kSchool));
  c.dialogos.onTemplate = [](const std::filesystem::path& ruta, const std::string& idioma,
                             int tag) {
    // state.idioma is not set, so the chooser starts from kValencia, the main window's language.
    EXPECT_EQ(idioma, kValencia);
    // The chooser answers with B2 and kCastellano. The run then takes that language into
    // state.idioma and uses it for the names.
    return RunTemplateChooser(ReadCentro(ruta), std::string("B2"), kCastellano, tag);
  };
  BExportarClick(c.state, c.dialogos);
  ASSERT_EQ(c.state.resultCode, 1);
  EXPECT_EQ(c.state.idioma, kCastellano);
  EXPECT_EQ(c.state.plantilla, "B2");
  // Both courses take turno "T" from template B2, not "M" from A1.
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "CURSOST", "TURNO"),
            (std::vector<std::string>{"T", "T"}));
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "ASIGNOMT", "NOMBRE"),
            (std::vector<std::string>{"Matemáticas", "Historia", "Guardia", "Biblioteca"}));
  const auto dias = ReadRows(escuela.Xtemp(), "DIASHORAST");
  // B2 has one Monday session, so seven days give seven rows, and they start at 15:00.
  ASSERT_EQ(dias.size(), 7u);
  EXPECT_EQ(dias[0].at("TEXTODIA"), "Lunes");
  EXPECT_EQ(dias[0].at("PLANTILLA"), "B2");
  EXPECT_EQ(dias[0].at("HORADESDE"), "15:00");
}

// The document has courses but no templates. WithCentro adds bare teachers, groups and subjects,
// so no chooser is shown. The plantilla, turno and single hour already in state are used instead.
TEST(BExportarClick, WithoutTemplatesTheMainWindowsChoiceStands) {
  School escuela;
  TestRun c;
  c.state.plantilla = "P9";
  c.state.turno = "T";
  c.state.horas = {{"1", "08:00", "08:55"}};
  c.state.idioma = kCastellano;
  RunExport(
      c, escuela,
      escuela.Write(Collection("cursos", "curso", {Curso("C1", "1ESO"), Curso("C2", "2ESO")})));
  ASSERT_EQ(c.state.resultCode, 1);
  EXPECT_TRUE(c.dialogos.templateTags.empty());
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "CURSOST", "TURNO"),
            (std::vector<std::string>{"T", "T"}));
  const auto dias = ReadRows(escuela.Xtemp(), "DIASHORAST");
  // One hour over seven days makes seven rows, each of them labelled P9.
  ASSERT_EQ(dias.size(), 7u);
  EXPECT_EQ(dias[0].at("PLANTILLA"), "P9");
  EXPECT_EQ(dias[0].at("TEXTODIA"), "Lunes");
}

// Runs that stop before any table is touched: each leaves every file as it was.
TEST(BExportarClick, AStoppedRunTouchesNoTable) {
  struct Caso {
    const char* nombre;
    std::string documento;                 // the whole file
    std::optional<std::string> plantilla;  // typed into the chooser
    std::string mensaje;                   // part of the error
  };
  // Each case stops the run before any table is touched. The unknown-code message lists the
  // document's templates A1 and B2. The hours cases each carry their own template and sessions
  // ahead of kCentro.
  const std::vector<Caso> casos = {
      {"a template code that the document does not carry", ItacaDocument(kSchool), "ZZ",
       "La plantilla horaria «ZZ» no está en el documento «ies.xml» (sus plantillas son: A1, B2)"},
      {"an empty template code", ItacaDocument(kSchool), "", "La plantilla horaria «» no está"},
      {"a document that is not well-formed",
       "<?xml version=\"1.0\"?>\n<centro><docentes></centro>\n", std::nullopt, "ies.xml"},
      {"an incomplete document",
       ItacaDocument(kPlantillas + "<docentes><docente/><docente/></docentes>"), std::nullopt,
       "falta el atributo «apellido1» en /centro/docentes/docente[1]"},
      {"an hours list that does not read",
       ItacaDocument(Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}) +
                     Collection("aulas", "aula", {Aula("A", "Aula")}) +
                     Collection("sesiones_horario", "sesion_horario",
                                {Sesion("A1", "L", "1", "8:00", "8:55"),
                                 Sesion("A1", "L", "2", "09:00", "09:55")}) +
                     kCentro),
       std::nullopt,
       "La plantilla horaria «A1» no se puede usar: en /centro/sesiones_horario/sesion_horario[1], "
       "el atributo «hora_desde» vale «8:00», que no es una hora de la forma HH:MM"},
      {"a session number of three digits",
       ItacaDocument(Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}) +
                     Collection("aulas", "aula", {Aula("A", "Aula")}) +
                     Collection("sesiones_horario", "sesion_horario",
                                {Sesion("A1", "L", "1", "08:00", "08:55"),
                                 Sesion("A1", "L", "100", "09:00", "09:55")}) +
                     kCentro),
       std::nullopt,
       "en /centro/sesiones_horario/sesion_horario[2], el atributo «sesion_orden» vale «100», que "
       "no es un número de sesión de una o dos cifras"},
      {"a template without Monday sessions",
       ItacaDocument(Collection("plantillas_horario", "plantilla_horario",
                                {Plantilla("A1"), Plantilla("C3")}) +
                     Collection("sesiones_horario", "sesion_horario",
                                {Sesion("A1", "L", "1", "08:00", "08:55"),
                                 Sesion("C3", "M", "1", "08:00", "08:55")}) +
                     kCentro),
       "C3", "La plantilla horaria «C3» no tiene horas"},
      // The chooser reads no session of a document that has fewer than two.
      {"a template with a single session element",
       ItacaDocument(Collection("plantillas_horario", "plantilla_horario", {Plantilla("A1")}) +
                     Collection("sesiones_horario", "sesion_horario",
                                {Sesion("A1", "L", "1", "08:00", "08:55")}) +
                     kCentro),
       std::nullopt,
       "La plantilla horaria «A1» no tiene horas (el documento tiene menos de dos sesiones"},
      {"a document without a school in it", ItacaDocument(kPlantillas), std::nullopt,
       "no es la exportación de un centro: no tiene profesores (docente), grupos (grupo)"},
      {"a school without subjects",
       ItacaDocument(kPlantillas + kCentro.substr(0, kCentro.find("<contenidos>")) +
                     kCentro.substr(kCentro.find("<ocupaciones>"))),
       std::nullopt, "no es la exportación de un centro: no tiene asignaturas (contenido)."},
      {"group sessions of other templates only",
       ItacaDocument(kSchool + Collection("horarios_grupo", "horario_grupo",
                                          {{{"plantilla", "B2"}}, {{"plantilla", "B2"}}})),
       std::nullopt, "no tiene sesiones de la plantilla «A1» (horario_grupo)"},
      {"Velmora's own result document",
       ItacaDocument(Collection("horarios_grupo", "horario_grupo", {}) +
                     Collection("horarios_ocupaciones", "horario_ocupacion", {})),
       std::nullopt, "es un resultado de Velmora (ResultadoTabulix…), no una exportación de ITACA"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    TestRun c;
    // RefusedRun writes the earlier tables first, then checks that a throw happened and that the
    // folder is unchanged.
    const std::string error = RefusedRun(c, escuela, escuela.Root() / "ies.xml", caso.documento,
                                         {caso.plantilla, std::nullopt});
    EXPECT_NE(error.find(caso.mensaje), std::string::npos) << error;
    EXPECT_EQ(c.state.resultCode, 0);
    EXPECT_TRUE(c.state.buttonsEnabled);
    EXPECT_TRUE(c.dialogos.messages.empty());
    // Some stops come before the hourglass is switched on. When it was switched on, it must end
    // off.
    if (!c.dialogos.hourglass.empty()) {
      EXPECT_FALSE(c.dialogos.hourglass.back());
    }
  }
}

// The several-templates question comes before the checks, since its answer
// decides them: a template without group sessions of its own goes through
// when every template's sessions are taken (Yes: the default load of every
// subject for every group stays), and stops untouched when only its own are
// (No). The group sessions, of another template, are read by neither.
TEST(BExportarClick, TheSeveralTemplatesAnswerComesBeforeTheChecksItDecides) {
  // kSchool plus two group sessions that both belong to B2, so A1, the template chosen, has none
  // of its own.
  const std::string documento =
      ItacaDocument(kSchool + Collection("horarios_grupo", "horario_grupo",
                                         {{{"plantilla", "B2"}}, {{"plantilla", "B2"}}}));
  for (const Answer respuesta : {Answer::Yes, Answer::No}) {
    SCOPED_TRACE(respuesta == Answer::Yes ? "Sí" : "No");
    School escuela;
    const auto doc = escuela.Root() / "ies.xml";
    TestRun c;
    // The QuitarSinClases question, if asked, gets No.
    c.dialogos.answers = {{Question::SeveralTemplates, respuesta},
                          {Question::QuitarSinClases, Answer::No}};
    if (respuesta == Answer::Yes) {
      WriteWholeFile(doc, documento);
      RunExport(c, escuela, doc, {"A1", std::nullopt});
      ASSERT_EQ(c.state.resultCode, 1);
      // The several-templates question is the first one asked, before the checks that depend on
      // it.
      EXPECT_EQ(c.dialogos.questions.front(), Question::SeveralTemplates);
      // With Yes, both subjects stay in ASIGT, even though no group session belongs to A1.
      EXPECT_EQ(ColumnValues(escuela.Xtemp(), "ASIGT", "ASIG_ITACA"),
                (std::vector<std::string>{"MAT", "HIS"}));
    } else {
      EXPECT_THAT(RefusedRun(c, escuela, doc, documento, {"A1", std::nullopt}),
                  ::testing::HasSubstr("no tiene sesiones de la plantilla «A1» (horario_grupo)"));
      // With No, this is the only question asked; the run stops at the group-session check that
      // follows.
      EXPECT_EQ(c.dialogos.questions, (std::vector<Question>{Question::SeveralTemplates}));
    }
  }
}

TEST(BExportarClick, ARunAfterOneThatFailedHalfWayStartsAfresh) {
  // The first run stops inside the duty step, with the codes and names of
  // its subjects and duties still in the shared lists.
  std::vector<AttributeList> ocupaciones;
  for (int i = 0; i < 193; ++i) {
    ocupaciones.push_back(Ocupacion("O" + std::to_string(i) + "731", "D" + std::to_string(i)));
  }
  School escuela;
  // One state is shared by both runs, so anything the failed run left in it would show in the
  // second run.
  MainWindowState state;
  state.xtemp = escuela.Xtemp();
  {
    FakeDialogs d;
    // The first document holds 193 duties and uses a file name of its own.
    Prepare(d, escuela.Write(kPlantillas +
                                 Collection("contenidos", "contenido",
                                            {Contenido("MAT", "C1", "Matemàtiques"),
                                             Contenido("HIS", "C1", "Història")}) +
                                 Collection("ocupaciones", "ocupacion", ocupaciones),
                             "mal.xml"));
    // The failure comes out of BExportarClick as a thrown Error, not as a message.
    EXPECT_THROW(BExportarClick(state, d), Error);
    // The hourglass is switched off even when the run throws.
    EXPECT_EQ(d.hourglass, (std::vector<bool>{true, false}));
  }
  FakeDialogs d;
  Prepare(d, escuela.Write(kSchool));
  BExportarClick(state, d);
  ASSERT_EQ(state.resultCode, 1);
  // Only the second document's codes are present: its subjects, then its duties with a leading
  // "*".
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "ASIGNOMT", "COD"),
            (std::vector<std::string>{"MAT", "HIS", "*OC1", "*OC2"}));
  // No omission from the failed run is carried into the second run's report.
  EXPECT_TRUE(state.report.omitted.empty());
}

}  // namespace
}  // namespace velmora::testing::exportar
