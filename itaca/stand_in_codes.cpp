#include "itaca/stand_in_codes.h"

#include <cinttypes>
#include <cstdio>

#include "formats/files/fingerprint.h"
#include "formats/text/text.h"
#include "formats/text/unicode.h"

namespace velmora {

bool LacksCp1252(std::string_view utf8) {
  // CP1252 bytes beyond ASCII are seldom valid UTF-8, and then only in pairs
  // like "Ã©", of characters CP1252 has.
  for (const char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0x80) {
      return FindInvalidUtf8(utf8) == std::string_view::npos &&
             Cp1252ToUtf8(Utf8ToCp1252(utf8)) != utf8;
    }
  }
  return false;
}

std::string StandInCode(std::string_view utf8) {
  char hash[9];
  std::snprintf(hash, sizeof hash, "%08" PRIX32,
                static_cast<std::uint32_t>(Fingerprint::Of(utf8) >> 32));
  return Utf8ToCp1252(utf8) + "~" + hash;
}

}  // namespace velmora
