/*
 * Picks the working folder: the given option first, then the VELMORA_XTEMP environment variable,
 * then the platform's default folder.
 */
#include "cli/carpeta_trabajo.h"

#include "formats/file_bytes.h"
#include "platform/platform.h"

namespace velmora::cli {

std::filesystem::path CarpetaTrabajo(const std::optional<std::string>& opcion) {
  if (opcion) return PathFromUtf8(*opcion);
  if (auto v = platform::EnvironmentPath("VELMORA_XTEMP")) return *v;
  return platform::DefaultWorkingFolder();
}

}  // namespace velmora::cli
