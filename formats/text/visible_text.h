#pragma once
// A UTF-8 text as a message or a report line shows it: each control
// character it carries (C0, DEL, C1) escaped, a line break as \n, a tab as
// \t, a carriage return as \r, any other as \xHH, so that a value with
// escape sequences or line breaks reaches a terminal or a dialog as one
// visible line. Everything else, backslashes included, stays as it is.
// Inline, as the one exception type's message goes through it.
#include <string>
#include <string_view>

namespace velmora {

inline std::string VisibleText(std::string_view utf8) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(utf8.size());
  const auto escaped = [&out](unsigned cp) {
    switch (cp) {
      case '\n':
        out += "\\n";
        return;
      case '\r':
        out += "\\r";
        return;
      case '\t':
        out += "\\t";
        return;
      default:
        out += "\\x";
        out += kHex[(cp >> 4) & 0xF];
        out += kHex[cp & 0xF];
    }
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x20 || b == 0x7F) {
      escaped(b);
    } else if (b == 0xC2 && i + 1 < utf8.size() &&
               static_cast<unsigned char>(utf8[i + 1]) >= 0x80 &&
               static_cast<unsigned char>(utf8[i + 1]) <= 0x9F) {
      // U+0080..U+009F, the C1 controls (0x9B starts a terminal's sequence).
      escaped(static_cast<unsigned char>(utf8[++i]));
    } else {
      out += utf8[i];
    }
  }
  return out;
}

}  // namespace velmora
