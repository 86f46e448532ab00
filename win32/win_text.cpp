/*
 * Converts text between UTF-8, Windows-1252 and UTF-16 with the Win32 code-page calls, and reads a
 * window's title text. Each converter first measures, then fills a string of exactly that size.
 */
#include "win32/win_text.h"

#include "formats/text/text.h"

namespace velmora::win {

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  // With no buffer, the call returns the UTF-16 units needed: "é" (two bytes) gives 1.
  const int size =
      MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  const int size = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<std::size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

std::wstring WideFromCp(std::string_view cp1252) {
  return Wide(Cp1252ToUtf8(cp1252));
}

std::string CpFromWide(std::wstring_view wide) {
  return Utf8ToCp1252(Utf8(wide));
}

std::wstring WindowText(HWND window) {
  const int length = GetWindowTextLengthW(window);
  // One more unit for the NUL that GetWindowTextW writes; the resize then keeps only what was
  // copied.
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  const int copied = GetWindowTextW(window, text.data(), length + 1);
  text.resize(static_cast<std::size_t>(copied));
  return text;
}

}  // namespace velmora::win
