#include "win32/startup_args.h"

namespace velmora::win {
namespace {

// "$" followed by the text, read as a hexadecimal integer: 1 to 16 digits and
// nothing else (a prefix of its own, such as 0x or $, fails).
std::optional<std::uint64_t> ParseHexHandle(const std::wstring& text) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const wchar_t c : text) {
    int digit;
    if (c >= L'0' && c <= L'9') {
      digit = c - L'0';
    } else if (c >= L'a' && c <= L'f') {
      digit = c - L'a' + 10;
    } else if (c >= L'A' && c <= L'F') {
      digit = c - L'A' + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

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
  const std::optional<std::uint64_t> handle = ParseHexHandle(params[1]);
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
