/*
 * Turns the desktop program's parameters into StartupArgs. Only exactly two parameters, a verb and
 * a hexadecimal window handle, switch to run mode 2; any other count keeps the defaults.
 */
#include "win32/startup_args.h"

#include <string_view>

#include "formats/text/ascii_case.h"
#include "formats/text/hex_number.h"

namespace velmora::win {
StartupArgs ReadStartupArgs(const std::vector<std::wstring>& params) {
  StartupArgs args;
  if (params.size() != 2) return args;
  const std::optional<std::uint64_t> handle = ParseHexNumber(std::wstring_view(params[1]));
  if (!handle) {
    // A handle that fails to parse keeps run mode 0.
    args.error = L"'$" + params[1] + L"' no es un valor entero válido";
    return args;
  }
  args.hostHandle = handle;
  args.runMode = 2;
  const std::wstring_view verb = params[0];
  // An unrecognised verb still gives run mode 2, with both halves shown (Mitad::Ambas).
  if (EqualIgnoringCaseAZ(verb, L"importar")) {
    args.mitad = Mitad::Importar;
  } else if (EqualIgnoringCaseAZ(verb, L"exportar")) {
    args.mitad = Mitad::Exportar;
  }
  return args;
}

}  // namespace velmora::win
