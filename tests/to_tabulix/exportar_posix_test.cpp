// The ITACA to Tabulix run against what only POSIX gives a test: tables held
// with flock by this process, and a working folder under /proc.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <functional>

#include "exportar_escuela.h"
#include "exportar_util.h"

namespace velmora::testing::exportar {
namespace {

TEST(BExportarClick, ATableHeldByAnotherProgramStopsTheRunUntilReleased) {
  School escuela;
  WriteEarlierTables(escuela);
  const auto antes = FilesIn(escuela.Xtemp());
  const auto doc = escuela.Write(kSchool);
  const int fd = ::open(TableFile(escuela.Xtemp(), "GRUPOST").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
  {
    TestRun c;
    try {
      RunExport(c, escuela, doc);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      const std::string m = e.what();
      EXPECT_NE(m.find("la tabla GRUPOST"), std::string::npos) << m;
      EXPECT_NE(m.find("está en uso por otro programa"), std::string::npos) << m;
      EXPECT_EQ(m.find("PROFT"), std::string::npos) << m;
    }
    EXPECT_EQ(FilesIn(escuela.Xtemp()), antes);
    EXPECT_EQ(c.dialogos.hourglass, (std::vector<bool>{true, false}));
  }
  ::close(fd);
  TestRun c;
  RunExport(c, escuela, doc);
  EXPECT_EQ(c.state.resultCode, 1);
  EXPECT_EQ(ColumnValues(escuela.Xtemp(), "GRUPOST", "ABREV"),
            (std::vector<std::string>{"1A", "2A"}));
}

// Where the working folder will not do, the message says why in the user's
// terms: no hidden journal, and no Tabulix where Velmora holds the tables.
TEST(BExportarClick, TheWorkingFolderMessagesSayWhatIsWrong) {
  struct Caso {
    const char* nombre;
    std::function<std::filesystem::path(const School&)> carpeta;  // the working folder to use
    std::string mensaje;
    std::string nunca;  // the message never holds this
  };
  int fd = -1;
  const std::vector<Caso> casos = {
      {"a file as the working folder", [](const School& e) { return e.Root() / "ies.xml"; },
       "ies.xml» es un archivo, no la carpeta de trabajo de Tabulix", ".velmora"},
      // The process's own /proc folder takes no new folder, whoever runs the test.
      {"a folder that cannot be written", [](const School&) { return "/proc/self"; },
       "No se puede escribir en la carpeta de trabajo «/proc/self»", ".velmora"},
      {"a folder where another Velmora run is working",
       [&fd](const School& e) {
         WriteEarlierTables(e);
         fd = ::open((e.Xtemp() / ".velmora-bloqueo").c_str(), O_RDWR | O_CREAT, 0666);
         ::flock(fd, LOCK_EX | LOCK_NB);
         return e.Xtemp();
       },
       "Otra conversión de Velmora está trabajando en la carpeta «", "Tabulix,"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    const auto doc = escuela.Write(kSchool);
    TestRun c;
    c.state.xtemp = caso.carpeta(escuela);
    Prepare(c.dialogos, doc);
    try {
      BExportarClick(c.state, c.dialogos);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_THAT(e.what(), ::testing::HasSubstr(caso.mensaje));
      EXPECT_THAT(e.what(), ::testing::Not(::testing::HasSubstr(caso.nunca)));
    }
    if (fd >= 0) ::close(fd);
    fd = -1;
  }
}

}  // namespace
}  // namespace velmora::testing::exportar
