// velmora-cli exportar, plantillas and tabla, run as a user runs them.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "cli_exportar_fixture.h"
#include "cli_exportar_util.h"
#include "formats/dbf/dbf_table.h"
#include "formats/text/text.h"

namespace velmora::testing::cli_exportar {
namespace {

// With neither --plantilla nor --idioma the run reports template «A1» and valencian names. The
// expected text pins each table's row count, in this order, and the one occupation that gets no
// ASIGNOMT row because its name repeats an earlier one, so any change to the summary's wording or
// order fails here.
TEST_F(CliExportar, ExportarWritesTheTablesAndSaysWhat) {
  // --xtemp is given here as a separate argument; the next test uses the --xtemp=VALUE form.
  const CliOutput s = carpeta.Execute({"exportar", doc, "--xtemp", xtemp});
  ASSERT_EQ(s.estado, 0) << s.err;
  EXPECT_EQ(s.err, "");
  EXPECT_EQ(
      s.out,
      "Tablas escritas en " + xtemp +
          " (plantilla «A1», nombres en valenciano):\n"
          "Profesores (PROFT): 1\n"
          "Cursos (CURSOST): 2\n"
          "Grupos (GRUPOST): 1\n"
          "Asignaturas y ocupaciones (ASIGNOMT): 3\n"
          "Aulas (AULAT): 2\n"
          "Carga horaria (ASIGT): 1\n"
          "Días y horas (DIASHORAST): 14\n"
          "Elementos no convertidos (1):\n"
          "  Ocupación OC2 (Guàrdia): su nombre ya es el de una asignatura u ocupación anterior: "
          "no tiene fila propia en Asignaturas y ocupaciones (ASIGNOMT). [ocupacion 2]\n")
      << s.out;
}

TEST_F(CliExportar, TemplateAndLanguageOptions) {
  // Both spellings of an option's value are accepted, and "Castellano" selects the castellano
  // names.
  const CliOutput s = carpeta.Execute(
      {"exportar", doc, "--xtemp=" + xtemp, "--plantilla", "B2", "--idioma", "Castellano"});
  ASSERT_EQ(s.estado, 0) << s.err;
  EXPECT_NE(s.out.find("(plantilla «B2», nombres en castellano)"), std::string::npos) << s.out;
  // TURNO is T in each course because B2's turn is T, as PlantillasListsEachTemplate shows.
  EXPECT_EQ(ShowTable("CURSOST").out,
            "ABREV,TURNO,NIVEL,CURSO,CLAVE,ESTUD\n1ES,T,,1,C1,1ESO\n2ES,T,,2,C2,2ESO\n");
  const std::string dias = ShowTable("DIASHORAST").out;
  // B2's first Monday hour runs from 15:00 to 15:55, so the row carries 55 minutes (15:55 − 15:00)
  // and ends with the template code.
  EXPECT_NE(dias.find("11,,1,Lunes,1,1,15:00,15:55,55,1,B2\n"), std::string::npos) << dias;
  // The subject's castellano name is one whole CSV field, so it sits between commas.
  EXPECT_NE(ShowTable("ASIGNOMT").out.find(",Matemáticas,"), std::string::npos);
}

TEST_F(CliExportar, QuestionOptions) {
  struct Caso {
    std::vector<std::string> opciones;
    std::string grupos;  // ABREV of GRUPOST
    // Data rows expected in ASIGT, not counting the header line.
    std::size_t filasAsigt;
  };
  // Only the chosen template: 1A's mathematics is the whole load, and 1B,
  // without classes, goes unless it is kept. All templates: every subject for
  // every group of its course.
  const std::vector<Caso> casos = {
      {{}, "ABREV\n1A\n", 1},
      {{"--conservar-sin-clases"}, "ABREV\n1A\n1B\n", 1},
      {{"--todas-plantillas"}, "ABREV\n1A\n1B\n", 4},
  };
  for (const Caso& caso : casos) {
    // The expected group list names the case in a failure.
    SCOPED_TRACE(caso.grupos);
    // Every case exports again into the same xtemp, so the checks read what the latest run left
    // there.
    std::vector<std::string> args{"exportar", doc, "--xtemp", xtemp};
    args.insert(args.end(), caso.opciones.begin(), caso.opciones.end());
    const CliOutput s = carpeta.Execute(args);
    ASSERT_EQ(s.estado, 0) << s.err;
    const std::string grupos = ShowTable("GRUPOST").out;
    std::string abreviaturas;
    // Keeps the first CSV field of each line, header included. For example, "ABREV,...\n1A,...\n"
    // becomes "ABREV\n1A\n". The loop steps from one '\n' to the next.
    for (std::size_t i = 0; i < grupos.size();) {
      const std::size_t fin = grupos.find('\n', i);
      abreviaturas += grupos.substr(i, grupos.find(',', i) - i) + "\n";
      i = fin + 1;
    }
    EXPECT_EQ(abreviaturas, caso.grupos);
    const std::string asigt = ShowTable("ASIGT").out;
    // The CSV output has one line per row plus the header, hence the + 1.
    EXPECT_EQ(static_cast<std::size_t>(std::count(asigt.begin(), asigt.end(), '\n')),
              caso.filasAsigt + 1)
        << asigt;
  }
}

TEST_F(CliExportar, FailuresGoToStandardError) {
  struct Caso {
    std::vector<std::string> args;
    int estado;
    std::string err;
  };
  // Exit code 1 marks a failure while running, whose message starts with "Error: ". Exit code 2
  // marks a usage error, which is also followed by the usage text.
  const std::vector<Caso> casos = {
      {{"exportar", "no-existe.xml", "--xtemp", "XTEMP"},
       1,
       "Error: No existe archivo: no-existe.xml\n"},
      {{"exportar", "ies.xml", "--xtemp", "XTEMP", "--plantilla", "ZZ"},
       1,
       "Error: La plantilla horaria «ZZ» no está en el documento «ies.xml» (sus plantillas son: "
       "A1, "
       "B2). No se ha modificado ninguna tabla.\n"},
      {{"exportar", "ies.xml", "--xtemp", "NO-HAY"},
       1,
       "Error: No existe la carpeta de trabajo de Tabulix «NO-HAY»"},
      {{"exportar", "ies.xml", "--idioma", "inglés"}, 2, "Idioma desconocido: inglés"},
      {{"exportar", "ies.xml", "--plantilla"}, 2, "Falta el valor de --plantilla"},
      {{"exportar", "ies.xml", "--otra"}, 2, "Opción desconocida: --otra"},
      {{"exportar"}, 2, "Indique un documento de ITACA."},
      {{"plantillas"}, 2, "Indique un documento de ITACA."},
      {{"tabla", "NO.DBF"}, 1, "Error: "},
      {{"exportar", "carpeta.xml", "--xtemp", "XTEMP"},
       1,
       "Error: «carpeta.xml» es una carpeta; indique el archivo XML del documento de ITACA\n"},
      {{"importar", "ies.xml", "--plantilla", "A1", "--xtemp", "ies.xml"},
       1,
       "Error: «ies.xml» es un archivo; indique la carpeta de trabajo de Tabulix (--xtemp "
       "CARPETA)\n"},
      {{"importar", "ies.xml", "--plantilla", "A1", "--curso", "24"},
       2,
       "--curso espera un año de cuatro cifras, como 2024 (se ha dado «24»)."},
  };
  // A folder named like the document, so the exportar case with "carpeta.xml" reaches the "es una
  // carpeta" message.
  std::filesystem::create_directory(carpeta.Path() / "carpeta.xml");
  for (const Caso& caso : casos) {
    // The last argument tells the cases apart in a failure.
    SCOPED_TRACE(caso.args.back());
    const CliOutput s = carpeta.Execute(caso.args);
    EXPECT_EQ(s.estado, caso.estado);
    // rfind(text, 0) == 0 checks only that err starts with the expected text. That is why "Error:
    // " alone is enough for the tabla case.
    EXPECT_EQ(s.err.rfind(caso.err, 0), 0u) << s.err;
    // Every usage error must also print the usage text.
    if (caso.estado == 2) {
      EXPECT_NE(s.err.find("Uso: velmora-cli"), std::string::npos);
    }
  }
  // Nothing was written.
  EXPECT_TRUE(std::filesystem::is_empty(xtemp));
}

TEST_F(CliExportar, HelpOfEachCommand) {
  // Each literal becomes a std::string, so that "Uso: velmora-cli " + orden below concatenates.
  for (const std::string orden : {"exportar", "importar", "plantillas", "tabla", "deshacer"}) {
    SCOPED_TRACE(orden);
    const CliOutput s = carpeta.Execute({orden, "--help"});
    EXPECT_EQ(s.estado, 0);
    EXPECT_EQ(s.out.rfind("Uso: velmora-cli " + orden, 0), 0u) << s.out;
  }
}

TEST_F(CliExportar, HelpOfExportarNamesTheTablesItWrites) {
  const CliOutput s = carpeta.Execute({"exportar", "--help"});
  EXPECT_EQ(s.estado, 0);
  // The help text is checked with its own line breaks, after a blank line that follows the usage
  // line.
  EXPECT_NE(s.out.find("\n\nConvierte el documento de ITACA DOC.xml en las tablas de Tabulix "
                       "(PROFT, CURSOST,\nGRUPOST, ASIGNOMT, AULAT, ASIGT y DIASHORAST) de la "
                       "carpeta de trabajo.\n"),
            std::string::npos)
      << s.out;
}

// Each template shows both descriptions, its turn and its Monday hours, numbered and
// right-aligned.
TEST_F(CliExportar, PlantillasListsEachTemplate) {
  const CliOutput s = carpeta.Execute({"plantillas", doc});
  ASSERT_EQ(s.estado, 0) << s.err;
  EXPECT_EQ(s.out,
            "Plantilla A1\n"
            "  Descripción (valenciano): Matí\n"
            "  Descripción (castellano): Mañana\n"
            "  Turno: M\n"
            "  Horas del lunes:\n"
            "     1 de 08:00 a 08:55\n"
            "     2 de 08:55 a 09:50\n"
            "Plantilla B2\n"
            "  Descripción (valenciano): Vesprada\n"
            "  Descripción (castellano): Tarde\n"
            "  Turno: T\n"
            "  Horas del lunes:\n"
            "     1 de 15:00 a 15:55\n");
}

TEST_F(CliExportar, TablaShowsFieldsAndRows) {
  // --conservar-sin-clases keeps the group without classes. PROFT still ends up with two teachers.
  ASSERT_EQ(carpeta.Execute({"exportar", doc, "--xtemp", xtemp, "--conservar-sin-clases"}).estado,
            0);
  // With false the table is shown as its layout (field name, type, width) and then a padded grid
  // instead of CSV. Columns are padded by characters, not bytes. NOMBRE is as wide as "García
  // Pérez, Ana" (17 characters, with two 2-byte letters), and F_TOMAPOS as wide as "01/09/2005"
  // (10). The last column is not padded.
  const CliOutput s = ShowTable("PROFT", false);
  ASSERT_EQ(s.estado, 0) << s.err;
  EXPECT_EQ(s.out,
            xtemp +
                "/PROFT.DBF: 7 campos, 2 filas\n"
                "  ABREV      C  10\n"
                "  NOMBRE     C  80\n"
                "  DEPART     C  40\n"
                "  DNI        C  14\n"
                "  X_EMPLEADO C  10\n"
                "  F_TOMAPOS  C  10\n"
                "  ENSENANZA  C   5\n"
                "\n"
                "ABREV | NOMBRE            | DEPART | DNI | X_EMPLEADO | F_TOMAPOS  | ENSENANZA\n"
                "------+-------------------+--------+-----+------------+------------+----------\n"
                "GPA   | García Pérez, Ana |        | 11A |            | 01/09/2005 | ESO\n"
                "MRP   | Mas Roig, Pau     |        | 22B |            |            | ESO\n");
  EXPECT_EQ(
      ShowTable("AULAT").out,
      "ABREV,NOMBRE,EDIFICIO,MAXALUM,DEPCENTRO,ABREV_ITAC\nA1,Aula 1,,,,A1\nA2,Aula 2,,,,A2\n");
}

// Whatever a table holds, the terminal gets no control character.
TEST_F(CliExportar, TablaEscapesControlBytes) {
  const auto file = carpeta.Path() / "RARA.DBF";
  // A table with a single text field 20 wide.
  Table::Create(file, {{"NOTA", FieldKind::Text, 20}});
  {
    Table t(file, OpenMode::Exclusive);
    t.Append();
    // Puts an escape sequence, a tab, 0x9D and DEL into the value, next to an é passed through Cp.
    t.SetString("NOTA", "a\x1B[2Jb\tc\x9D\x7F" + Cp("é"));
    t.Post();
    // The row is posted and the table closed before another process reads the file.
    t.Close();
  }
  const CliOutput tabla = carpeta.Execute({"tabla", file.string()});
  // Control bytes come out as \xHH and the tab as \t, while é comes out as é.
  EXPECT_NE(tabla.out.find("a\\x1B[2Jb\\tc\\x9D\\x7Fé"), std::string::npos) << tabla.out;
  const CliOutput csv = carpeta.Execute({"tabla", file.string(), "--csv"});
  // The --csv output escapes the same way.
  EXPECT_EQ(csv.out, "NOTA\na\\x1B[2Jb\\tc\\x9D\\x7Fé\n");
}

}  // namespace
}  // namespace velmora::testing::cli_exportar
