#include "tabulix/working_folder.h"

#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"

#include "formats/error.h"
#include "formats/files/file_bytes.h"

namespace velmora::cli {

std::filesystem::path CarpetaTrabajo(const std::optional<std::string>& opcion) {
  if (opcion) return PathFromUtf8(*opcion);
  if (auto v = platform::EnvironmentPath("VELMORA_XTEMP")) return *v;
  return platform::DefaultWorkingFolder();
}

void ComprobarRutas(const std::filesystem::path& documento, const std::filesystem::path& xtemp) {
  std::error_code ec;
  if (std::filesystem::is_directory(documento, ec)) {
    throw Error("«" + PathText(documento) +
                "» es una carpeta; indique el archivo XML del documento de ITACA");
  }
  if (std::filesystem::exists(xtemp, ec) && !std::filesystem::is_directory(xtemp, ec)) {
    throw Error("«" + PathText(xtemp) +
                "» es un archivo; indique la carpeta de trabajo de Tabulix (--xtemp CARPETA)");
  }
}

}  // namespace velmora::cli
