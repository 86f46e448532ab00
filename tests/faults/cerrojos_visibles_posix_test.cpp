// What another program sees of Velmora's locks: both a flock and a record
// lock, so that a Windows program under Wine (whose LockFileEx comes to Linux
// as a record lock, blind to flock) sees a table or a folder Velmora holds.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>

#include "faults/fault_support.h"
#include "formats/dbf/dbf_table.h"
#include "tabulix/run_lock.h"

namespace velmora::testing::faults {
namespace {

namespace fs = std::filesystem;

// What a child process finds on `file`: a record lock, and a flock.
struct Visto {
  bool registro = false;
  bool flock = false;
};

Visto VistoDesdeOtroProceso(const fs::path& file) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    struct flock consulta {};
    consulta.l_type = F_WRLCK;
    consulta.l_whence = SEEK_SET;
    const bool registro = ::fcntl(fd, F_GETLK, &consulta) == 0 && consulta.l_type != F_UNLCK;
    const bool flock = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::_exit((registro ? 1 : 0) | (flock ? 2 : 0));
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  const int codigo = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  return {(codigo & 1) != 0, (codigo & 2) != 0};
}

TEST(CerrojosVisibles, OtroProgramaVeLasTablasYLaCarpetaQueVelmoraTiene) {
  struct Caso {
    const char* nombre;
    // Takes the lock in this process; gives the file another program looks at.
    std::function<std::shared_ptr<void>(const School&, fs::path&)> tomar;
  };
  const Caso casos[] = {
      {"una tabla abierta en exclusiva",
       [](const School& e, fs::path& file) -> std::shared_ptr<void> {
         file = e.TablePath("PROFT");
         return std::make_shared<Table>(file, OpenMode::Exclusive);
       }},
      {"una tabla abierta compartida",
       [](const School& e, fs::path& file) -> std::shared_ptr<void> {
         file = e.TablePath("AULAT");
         return std::make_shared<Table>(file, OpenMode::Shared);
       }},
      {"la carpeta de una conversión en marcha",
       [](const School& e, fs::path& file) -> std::shared_ptr<void> {
         file = e.Xtemp() / kLockFile;
         return std::make_shared<RunLock>(e.Xtemp());
       }},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    School escuela;
    fs::path file;
    {
      const auto cerrojo = caso.tomar(escuela, file);
      const Visto visto = VistoDesdeOtroProceso(file);
      EXPECT_TRUE(visto.registro) << "un programa de Windows bajo Wine no lo ve";
      EXPECT_TRUE(visto.flock);
    }
    if (fs::exists(file)) {
      const Visto suelto = VistoDesdeOtroProceso(file);
      EXPECT_FALSE(suelto.registro);
      EXPECT_FALSE(suelto.flock);
    }
  }
}

}  // namespace
}  // namespace velmora::testing::faults
