/*
 * Creates the shared fonts on demand and caches them by face, pixel size and weight, so repeated
 * requests return the same handle and none is deleted.
 */
#include "win32/look.h"

#include <map>
#include <string>
#include <tuple>

namespace velmora::win {
namespace {

// Fonts live as long as the program; each one is made once.
HFONT CachedFont(const wchar_t* face, int pixels, bool bold) {
  static std::map<std::tuple<std::wstring, int, bool>, HFONT> fonts;
  const auto key = std::make_tuple(std::wstring(face), pixels, bold);
  auto found = fonts.find(key);
  if (found != fonts.end()) return found->second;
  // A negative height asks for character height in pixels rather than cell height, so 11 gives
  // 8-point text at 96 DPI.
  HFONT font = CreateFontW(-pixels, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                           DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                           DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, face);
  fonts.emplace(key, font);
  return font;
}

}  // namespace

HFONT FontMsSansSerif(int pixels, bool bold) {
  return CachedFont(L"MS Sans Serif", pixels, bold);
}

HFONT FontArial(int pixels, bool bold) {
  return CachedFont(L"Arial", pixels, bold);
}

COLORREF InactiveTitleText() {
  return GetSysColor(COLOR_INACTIVECAPTIONTEXT);
}

}  // namespace velmora::win
