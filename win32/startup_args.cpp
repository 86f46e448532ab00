#include "win32/startup_args.h"

#include <string_view>

#include "formats/text/hex_number.h"

namespace velmora::win {
namespace {

// A to Z become small letters; every other character stays.
std::wstring LowerAZ(std::wstring text) {
  for (wchar_t& c : text) {
    if (c >= L'A' && c <= L'Z') c = static_cast<wchar_t>(c + (L'a' - L'A'));
  }
  return text;
}

}  // namespace

StartupArgs ReadStartupArgs(const std::vector<std::wstring>& params) {
  StartupArgs args;
  if (params.size() != 2) return args;
  const std::optional<std::uint64_t> handle = ParseHexNumber(std::wstring_view(params[1]));
  if (!handle) {
    args.error = L"'$" + params[1] + L"' no es un valor entero válido";
    return args;
  }
  args.hostHandle = handle;
  args.runMode = 2;
  const std::wstring verb = LowerAZ(params[0]);
  if (verb == L"importar") {
    args.mitad = Mitad::Importar;
  } else if (verb == L"exportar") {
    args.mitad = Mitad::Exportar;
  }
  return args;
}

}  // namespace velmora::win
