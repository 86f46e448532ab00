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

RunLock::RunLock(const fs::path& folder) : folder_(folder) {
  CheckWorkingFolder(folder_);
  std::error_code ec;
  file_ = platform::File::OpenLockFile(folder_ / kLockFile, ec);
  if (ec == platform::InUse()) throw Error(RunInProgressMessage(folder_));
  if (!file_.IsOpen()) {
    throw Error("No se puede escribir en la carpeta de trabajo «" + PathText(folder_) +
                "»: " + ReasonText(ec) + ". No se ha modificado nada.");
  }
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
