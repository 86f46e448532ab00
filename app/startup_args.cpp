#include "app/startup_args.h"

#include <string_view>

#include "formats/text/hex_number.h"

namespace velmora {

std::optional<quint64> ParseHexHandle(const QString& text) {
  return ParseHexNumber(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                            static_cast<std::size_t>(text.size())));
}

QString LowerAZ(const QString& text) {
  QString lowered = text;
  for (QChar& c : lowered) {
    if (c.unicode() >= u'A' && c.unicode() <= u'Z') c = QChar(c.unicode() + (u'a' - u'A'));
  }
  return lowered;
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
  args.runMode = 2;
  const QString verb = LowerAZ(params[0]);
  if (verb == "importar") {
    args.mitad = Mitad::Importar;
  } else if (verb == "exportar") {
    args.mitad = Mitad::Exportar;
  }
  return args;
}

}  // namespace velmora
