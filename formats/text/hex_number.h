#pragma once
// A hexadecimal number as Tabulix writes a window handle on the command line.
#include <cstdint>
#include <optional>
#include <string_view>

namespace velmora {

// 1 to 16 hexadecimal digits and nothing else: a prefix of its own, such as
// 0x or $, fails. Works on any character type (UTF-16 from the desktop
// programs).
template <typename Char>
std::optional<std::uint64_t> ParseHexNumber(std::basic_string_view<Char> text) {
  if (text.empty() || text.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (const Char c : text) {
    int digit;
    if (c >= Char('0') && c <= Char('9')) {
      digit = static_cast<int>(c - Char('0'));
    } else if (c >= Char('a') && c <= Char('f')) {
      digit = static_cast<int>(c - Char('a')) + 10;
    } else if (c >= Char('A') && c <= Char('F')) {
      digit = static_cast<int>(c - Char('A')) + 10;
    } else {
      return std::nullopt;
    }
    value = value * 16 + static_cast<std::uint64_t>(digit);
  }
  return value;
}

}  // namespace velmora
