/*
 * Holds the one-run-at-a-time lock on a working folder. The constructor checks the folder and
 * opens the lock file. It turns each way that can fail into a message saying nothing was modified.
 * Only once it holds the lock does it mend what a killed run left. The destructor releases the
 * lock file.
 */
#include "tabulix/run_lock.h"

#include <system_error>

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "tabulix/working_folder.h"

namespace velmora {

namespace fs = std::filesystem;

std::string RunInProgressMessage(const fs::path& folder) {
  return "Otra conversión de Velmora está trabajando en la carpeta «" + PathText(folder) +
         "»; espere a que termine y vuelva a intentarlo. No se ha modificado nada.";
}

std::string WithMendNotice(const std::string& error, const std::string& notice) {
  return error + " Aviso: antes de eso, " + notice + ".";
}

RunLock::RunLock(const fs::path& folder) : folder_(folder) {
  CheckWorkingFolder(folder_);
  std::error_code ec;
  const fs::path cerrojo = folder_ / kLockFile;
  file_ = platform::File::OpenLockFile(cerrojo, ec);
  // The lock is held by another run, so this stops before the mend and never touches that run's
  // journal.
  if (ec == platform::InUse()) throw Error(RunInProgressMessage(folder_));
  // Something else in the lock file's place: named, and left to the user.
  if (ec == std::errc::is_a_directory || ec == std::errc::too_many_symbolic_link_levels) {
    // An empty target gives the plain "symbolic link" wording, without saying where the link
    // leads.
    const fs::path destino = platform::LinkTarget(cerrojo);
    const std::string que = ec == std::errc::is_a_directory ? "es una carpeta"
                            : destino.empty()
                                ? "es un enlace simbólico"
                                : "es un enlace simbólico a «" + PathText(destino) + "»";
    throw Error("«" + PathText(cerrojo) + "» " + que +
                ", y ocupa el lugar del archivo de bloqueo de Velmora, que no lo sigue ni lo "
                "borra: quítelo de la carpeta de trabajo y vuelva a intentarlo. No se ha "
                "modificado nada.");
  }
  if (!file_.IsOpen()) {
    throw Error("No se puede escribir en la carpeta de trabajo «" + PathText(folder_) +
                "»: " + ReasonText(ec) + ". No se ha modificado nada.");
  }
  // A constructor that throws never runs its destructor, so the lock is released here before the
  // mend's error is rethrown.
  try {
    reparado_ = MendFolder(folder_);
  } catch (...) {
    platform::ReleaseLockFile(file_, folder_ / kLockFile);
    throw;
  }
}

RunLock::~RunLock() {
  platform::ReleaseLockFile(file_, folder_ / kLockFile);
}

}  // namespace velmora
