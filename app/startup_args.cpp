/*
 * Reads the two parameters Tabulix passes: the count first, then the second parameter as a
 * hexadecimal handle, then the verb. Any count other than two returns the defaults (run mode 0,
 * Mitad::Ambas). A bad handle sets only the error text; an unknown verb still yields run mode 2,
 * with Mitad::Ambas.
 */
#include "app/startup_args.h"

#include <string_view>

#include "formats/text/ascii_case.h"
#include "formats/text/hex_number.h"

namespace velmora {

namespace {

// Views the QString's UTF-16 buffer without copying; the view is valid only while `text` lives
// unchanged.
std::u16string_view View(const QString& text) {
  return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<std::size_t>(text.size())};
}

}  // namespace

std::optional<quint64> ParseHexHandle(const QString& text) {
  return ParseHexNumber(View(text));
}

StartupArgs ReadStartupArgs(const QStringList& params) {
  StartupArgs args;
  if (params.size() != 2) return args;
  const std::optional<quint64> handle = ParseHexHandle(params[1]);
  if (!handle) {
    // The handle is read as "$" + parameter, the way Tabulix writes it.
    args.error = QString("'$%1' no es un valor entero válido").arg(params[1]);
    return args;
  }
  args.hostHandle = handle;
  // Set only once the handle has been read, so an error leaves run mode 0.
  args.runMode = 2;
  const std::u16string_view verb = View(params[0]);
  if (EqualIgnoringCaseAZ(verb, u"importar")) {
    args.mitad = Mitad::Importar;
  } else if (EqualIgnoringCaseAZ(verb, u"exportar")) {
    args.mitad = Mitad::Exportar;
  }
  return args;
}

}  // namespace velmora
