/*
 * Converts text between UTF-8, UTF-16 and three single-byte character sets. DecodeUtf8 is the one
 * strict decoder: FindInvalidUtf8 uses it to check a text, and Utf8ToUtf16 uses it to read one.
 * AppendUtf8 is the one encoder, used by Utf16ToUtf8 and by the single-byte templates in the
 * header. Windows-1252 is handed to the CP1252 functions. Latin-9 is Latin-1 with the eight
 * replacements listed in kLatin9.
 */
#include "formats/text/unicode.h"

#include <array>
#include <cstdint>
#include <cstring>

namespace velmora {

namespace {

// Both bounds are inclusive.
bool InRange(unsigned char b, unsigned char lo, unsigned char hi) {
  return b >= lo && b <= hi;
}

// ISO-8859-15 differs from ISO-8859-1 in eight places.
struct Latin9Diff {
  // Each pair is a byte and the character it holds in Latin-9 instead of the Latin-1 character of
  // the same value.
  unsigned char byte;
  char32_t cp;
};
constexpr std::array<Latin9Diff, 8> kLatin9 = {{{0xA4, 0x20AC},
                                                {0xA6, 0x0160},
                                                {0xA8, 0x0161},
                                                {0xB4, 0x017D},
                                                {0xB8, 0x017E},
                                                {0xBC, 0x0152},
                                                {0xBD, 0x0153},
                                                {0xBE, 0x0178}}};

}  // namespace

// The caller must pass a pos inside s, since the lead byte is read unchecked. Worked example: for
// "C3 A9", the lead falls in C2..DF, so need is 1 and cp is 3. Then cp becomes (3 << 6) | 0x29 =
// 0xE9, with length 2.
Utf8Step DecodeUtf8(std::string_view s, std::size_t pos) {
  Utf8Step step;
  const auto lead = static_cast<unsigned char>(s[pos]);
  if (lead < 0x80) {
    step.codePoint = lead;
    step.valid = true;
    return step;
  }
  std::size_t need = 0;
  unsigned char lo = 0x80;
  unsigned char hi = 0xBF;
  char32_t cp = 0;
  if (InRange(lead, 0xC2, 0xDF)) {
    need = 1;
    cp = lead & 0x1F;
  } else if (InRange(lead, 0xE0, 0xEF)) {
    need = 2;
    cp = lead & 0x0F;
    // lo and hi narrow only the first continuation byte and are reset after it.
    if (lead == 0xE0) lo = 0xA0;  // no overlong forms
    if (lead == 0xED) hi = 0x9F;  // no surrogates
  } else if (InRange(lead, 0xF0, 0xF4)) {
    need = 3;
    cp = lead & 0x07;
    if (lead == 0xF0) lo = 0x90;  // no overlong forms
    if (lead == 0xF4) hi = 0x8F;  // nothing beyond U+10FFFF
  } else {
    return step;  // a continuation byte, C0, C1 or F5..FF
  }
  std::size_t len = 1;
  for (std::size_t k = 0; k < need; ++k) {
    // A truncated sequence is invalid, and its length covers the bytes seen so far. For "E2 82" at
    // the end, the length is 2.
    if (pos + len >= s.size()) {
      step.length = len;
      return step;
    }
    const auto b = static_cast<unsigned char>(s[pos + len]);
    if (!InRange(b, lo, hi)) {
      step.length = len;
      return step;
    }
    cp = (cp << 6) | (b & 0x3F);
    ++len;
    lo = 0x80;
    hi = 0xBF;
  }
  step.codePoint = cp;
  step.length = len;
  step.valid = true;
  return step;
}

// Returns at the first failing sequence. Bytes that pass are skipped by the length of their step.
std::size_t FindInvalidUtf8(std::string_view s) {
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::size_t i = 0;
  while (i < s.size()) {
    // Eight ASCII bytes at a time: most of a document is plain ASCII.
    while (i + 8 <= s.size()) {
      std::uint64_t word;
      // memcpy reads eight bytes at any alignment. The word is zero under kHighBits only when all
      // eight bytes are below 0x80.
      std::memcpy(&word, s.data() + i, sizeof word);
      if ((word & kHighBits) != 0) break;
      i += 8;
    }
    if (i >= s.size()) break;
    if (static_cast<unsigned char>(s[i]) < 0x80) {
      ++i;
      continue;
    }
    const Utf8Step step = DecodeUtf8(s, i);
    if (!step.valid) return i;
    i += step.length;
  }
  return std::string_view::npos;
}

// Encodes cp in 1 to 4 bytes according to its range. For example, 0xE9 becomes C3 A9.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// unitAt reads the two bytes at i in the given byte order.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian) {
  auto unitAt = [&](std::size_t i) -> char32_t {
    const auto a = static_cast<unsigned char>(bytes[i]);
    const auto b = static_cast<unsigned char>(bytes[i + 1]);
    return bigEndian ? (a << 8 | b) : (b << 8 | a);
  };
  constexpr char32_t kReplacement = 0xFFFD;
  std::string out;
  out.reserve(bytes.size() / 2 + bytes.size() / 8);
  std::size_t i = 0;
  while (i + 1 < bytes.size()) {
    const char32_t u = unitAt(i);
    i += 2;
    // A high surrogate pairs only with a following low one. For D83D DE00, this gives 0x10000 +
    // (0x3D << 10) + 0x200 = 0x1F600. Without a pair, the next unit is not consumed and is decoded
    // on its own.
    if (u >= 0xD800 && u <= 0xDBFF) {
      if (i + 1 < bytes.size()) {
        const char32_t low = unitAt(i);
        if (low >= 0xDC00 && low <= 0xDFFF) {
          i += 2;
          AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (low - 0xDC00));
          continue;
        }
      }
      AppendUtf8(out, kReplacement);
    } else if (u >= 0xDC00 && u <= 0xDFFF) {
      AppendUtf8(out, kReplacement);
    } else {
      AppendUtf8(out, u);
    }
  }
  // An odd byte count leaves one byte, which becomes U+FFFD.
  if (i < bytes.size()) AppendUtf8(out, kReplacement);
  return out;
}

std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian) {
  std::string out;
  out.reserve(utf8.size() * 2);
  auto put = [&](char32_t unit) {
    const auto hi = static_cast<char>(unit >> 8);
    const auto lo = static_cast<char>(unit & 0xFF);
    out += bigEndian ? hi : lo;
    out += bigEndian ? lo : hi;
  };
  std::size_t i = 0;
  while (i < utf8.size()) {
    // step.length is at least 1, so the loop always advances, even on malformed bytes.
    const Utf8Step step = DecodeUtf8(utf8, i);
    i += step.length;
    const char32_t cp = step.valid ? step.codePoint : 0xFFFD;
    if (cp >= 0x10000) {
      // This is the inverse of the pairing in Utf16ToUtf8. 0x1F600 − 0x10000 = 0xF600, which gives
      // D83D and DE00.
      put(0xD800 + ((cp - 0x10000) >> 10));
      put(0xDC00 + ((cp - 0x10000) & 0x3FF));
    } else {
      put(cp);
    }
  }
  return out;
}

// Latin-1 maps each byte to the character of the same value. Latin-9 does the same except for the
// eight bytes in kLatin9.
char32_t SingleByteCodePoint(SingleByteSet set, unsigned char byte) {
  switch (set) {
    case SingleByteSet::Windows1252:
      return Cp1252CodePoint(byte);
    case SingleByteSet::Latin9:
      for (const auto& d : kLatin9) {
        if (d.byte == byte) return d.cp;
      }
      return byte;
    case SingleByteSet::Latin1:
      break;
  }
  return byte;
}

int SingleByteOf(SingleByteSet set, char32_t cp) {
  switch (set) {
    case SingleByteSet::Windows1252:
      return Cp1252Byte(cp);
    case SingleByteSet::Latin9:
      for (const auto& d : kLatin9) {
        if (d.cp == cp) return d.byte;
        // The table's characters are all above 0xFF and its bytes all below, so the two checks
        // never match the same entry.
        if (d.byte == cp) return -1;  // the Latin-1 character this byte replaced
      }
      break;
    case SingleByteSet::Latin1:
      break;
  }
  // This is reached for Latin-1 and for a Latin-9 character not in the table. Anything above 0xFF
  // is absent.
  return cp <= 0xFF ? static_cast<int>(cp) : -1;
}

}  // namespace velmora
