#include "cli/carpeta_trabajo.h"

#include <cstdlib>

#include "formats/error.h"
#include "formats/file_bytes.h"

namespace velmora::cli {
namespace {

std::optional<std::string> Variable(const char* nombre) {
  const char* valor = std::getenv(nombre);
  if (valor == nullptr || *valor == '\0') return std::nullopt;
  return std::string(valor);
}

}  // namespace

std::filesystem::path CarpetaTrabajo(const std::optional<std::string>& opcion) {
  if (opcion) return *opcion;
  if (auto v = Variable("VELMORA_XTEMP")) return *v;
#ifdef _WIN32
  return "C:\\XTEMP";
#else
  if (auto prefijo = Variable("WINEPREFIX"))
    return std::filesystem::path(*prefijo) / "drive_c" / "XTEMP";
  const auto casa = Variable("HOME");
  return std::filesystem::path(casa.value_or(".")) / ".wine" / "drive_c" / "XTEMP";
#endif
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
