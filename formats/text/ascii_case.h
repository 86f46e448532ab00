#pragma once
// Letter case of the letters a to z alone, for names that are plain ASCII
// (field and table names, options, encodings, verbs): every other
// character, accented letters included, stays as it is. For any kind of
// character: char, char16_t, wchar_t.
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>

namespace velmora {

template <std::integral Char>
constexpr Char UpperAZ(Char c) {
  return c >= Char('a') && c <= Char('z') ? static_cast<Char>(c - Char('a') + Char('A')) : c;
}

template <std::integral Char>
constexpr Char LowerAZ(Char c) {
  return c >= Char('A') && c <= Char('Z') ? static_cast<Char>(c - Char('A') + Char('a')) : c;
}

// Whether the two texts are the same when a to z and A to Z are taken as one.
template <std::integral Char>
constexpr bool EqualIgnoringCaseAZ(std::basic_string_view<Char> a,
                                   std::type_identity_t<std::basic_string_view<Char>> b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (UpperAZ(a[i]) != UpperAZ(b[i])) return false;
  return true;
}

inline bool EqualIgnoringCaseAZ(std::string_view a, std::string_view b) {
  return EqualIgnoringCaseAZ<char>(a, b);
}

inline std::string UpperAZ(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = UpperAZ(c);
  return r;
}

inline std::string LowerAZ(std::string_view s) {
  std::string r(s);
  for (char& c : r) c = LowerAZ(c);
  return r;
}

}  // namespace velmora
