/*
 * Works out the working folder (option, environment or platform default) and checks the kinds of
 * path a run is given, raising Errors whose text names the path.
 */
#include "tabulix/working_folder.h"

#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"

namespace velmora {

std::filesystem::path WorkingFolder(const std::optional<std::string>& option) {
  // The option wins even when VELMORA_XTEMP is set, and it is read as UTF-8.
  if (option) return PathFromUtf8(*option);
  if (auto v = platform::EnvironmentPath("VELMORA_XTEMP")) return *v;
  return platform::DefaultWorkingFolder();
}

void CheckRunPaths(const std::filesystem::path& document, const std::filesystem::path& xtemp) {
  std::error_code ec;
  if (std::filesystem::is_directory(document, ec)) {
    throw Error("«" + PathText(document) +
                "» es una carpeta; indique el archivo XML del documento de ITACA");
  }
  // The error_code overloads do not throw: a path whose status cannot be read counts as not
  // existing.
  if (!std::filesystem::exists(xtemp, ec)) {
    throw Error("No existe la carpeta de trabajo de Tabulix «" + PathText(xtemp) +
                "». No se ha modificado ningún archivo.");
  }
  if (!std::filesystem::is_directory(xtemp, ec)) {
    throw Error("«" + PathText(xtemp) +
                "» es un archivo; indique la carpeta de trabajo de Tabulix (--xtemp CARPETA)");
  }
}

void CheckWorkingFolder(const std::filesystem::path& xtemp) {
  std::error_code ec;
  // If the path is a folder the check passes at once; otherwise existence tells a file in the way
  // apart from a missing folder.
  if (std::filesystem::is_directory(xtemp, ec)) return;
  if (std::filesystem::exists(xtemp, ec)) {
    throw Error("«" + xtemp.string() +
                "» es un archivo, no la carpeta de trabajo de Tabulix. No se ha modificado "
                "ninguna tabla.");
  }
  throw Error("No existe la carpeta de trabajo de Tabulix «" + xtemp.string() +
              "». No se ha modificado ninguna tabla.");
}

}  // namespace velmora
