/*
 * Reads Tabulix's two launch parameters into StartupArgs: a readable hexadecimal window handle
 * turns on run mode 2, and the verb then picks the half shown. Any other count of parameters, or a
 * handle that cannot be read, leaves run mode 0.
 */
#include "ui/startup_args.h"

#include <string_view>

#include "formats/text/ascii_case.h"
#include "formats/text/hex_number.h"
#include "formats/text/unicode.h"

namespace velmora::ui {
namespace {

// Lays each UTF-16 unit out as two bytes, low byte first, for Utf16ToUtf8 to turn into UTF-8.
std::string Utf8Of(std::u16string_view text) {
  std::string bytes;
  bytes.reserve(text.size() * 2);
  for (const char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return Utf16ToUtf8(bytes, false);
}

}  // namespace

StartupArgs ReadStartupArgs(const std::vector<std::u16string>& params) {
  StartupArgs args;
  if (params.size() != 2) return args;
  const std::optional<std::uint64_t> handle = ParseHexNumber(std::u16string_view(params[1]));
  if (!handle) {
    // The handle is read as "$" + parameter, the way Tabulix writes it.
    args.error = "'$" + Utf8Of(params[1]) + "' no es un valor entero válido";
    return args;
  }
  args.hostHandle = handle;
  args.runMode = 2;
  const std::u16string_view verb = params[0];
  // A verb that is neither word still gives run mode 2, with both halves shown.
  if (EqualIgnoringCaseAZ(verb, u"importar")) {
    args.mitad = Half::Import;
  } else if (EqualIgnoringCaseAZ(verb, u"exportar")) {
    args.mitad = Half::Export;
  }
  return args;
}

}  // namespace velmora::ui
