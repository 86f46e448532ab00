/*
 * Parses a compiled gettext catalog held in memory into a map from each text to its translation.
 * Reader checks the magic number in either byte order and reads each 32-bit word and each (length,
 * offset) string descriptor with bounds checks, throwing an Error that names the origin when any
 * of them falls outside the bytes. FromBytes walks the two descriptor tables through it, FromFile
 * gives it a whole file, and Find looks texts up in the resulting map.
 */
#include "formats/i18n/mo_catalog.h"

#include <cstdint>
#include <system_error>

#include "formats/error.h"
#include "formats/files/file_bytes.h"

namespace velmora {

namespace {

// Raw reads words little-endian; a catalog written in the other byte order reads as this value's
// byte swap, which sets swapped_.
constexpr std::uint32_t kMagic = 0x950412de;

class Reader {
 public:
  Reader(std::string_view bytes, const std::string& origin) : bytes_(bytes), origin_(origin) {
    // Fewer bytes than the seven 32-bit header words cannot be a catalog.
    if (bytes.size() < 28) Fail();
    swapped_ = Raw(0) != kMagic;
    if (swapped_ && Swap(Raw(0)) != kMagic) Fail();
  }

  std::uint32_t Word(std::size_t offset) const {
    // The first test comes before the subtraction, so the subtraction cannot wrap: with 30 bytes,
    // offset 28 leaves 2, which is less than 4, so the read fails.
    if (offset > bytes_.size() || bytes_.size() - offset < 4) Fail();
    return swapped_ ? Swap(Raw(offset)) : Raw(offset);
  }

  // The string that the descriptor (length, offset) at `offset` points to.
  std::string_view String(std::size_t offset) const {
    const std::size_t length = Word(offset);
    const std::size_t start = Word(offset + 4);
    // A length read from the file can be up to 2^32-1; the same order of checks rejects it without
    // overflow.
    if (start > bytes_.size() || bytes_.size() - start < length) Fail();
    return bytes_.substr(start, length);
  }

 private:
  std::uint32_t Raw(std::size_t offset) const {
    const auto* b = reinterpret_cast<const unsigned char*>(bytes_.data() + offset);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 |
           std::uint32_t{b[3]} << 24;
  }
  static std::uint32_t Swap(std::uint32_t w) {
    return (w >> 24) | ((w >> 8) & 0xff00) | ((w << 8) & 0xff0000) | (w << 24);
  }
  [[noreturn]] void Fail() const {
    throw Error("El catálogo de traducciones " + origin_ + " está dañado");
  }

  std::string_view bytes_;
  // Held by reference, so the Reader must not outlive the origin string; FromBytes only uses it
  // locally.
  const std::string& origin_;
  bool swapped_ = false;
};

}  // namespace

MoCatalog MoCatalog::FromBytes(std::string_view bytes, const std::string& origin) {
  const Reader reader(bytes, origin);
  // Header words at offsets 8, 12 and 16 give the message count and the two table offsets. Each
  // descriptor is 8 bytes, so entry i is at table + 8*i.
  const std::size_t count = reader.Word(8);
  const std::size_t originals = reader.Word(12);
  const std::size_t translations = reader.Word(16);
  MoCatalog catalog;
  for (std::size_t i = 0; i < count; ++i) {
    std::string_view text = reader.String(originals + 8 * i);
    std::string_view translation = reader.String(translations + 8 * i);
    // The header (empty text) is no message; a text with a plural keeps its
    // singular before a NUL, and so does its translation.
    text = text.substr(0, text.find('\0'));
    translation = translation.substr(0, translation.find('\0'));
    if (text.empty() || translation.empty()) continue;
    // For a duplicate text, emplace keeps the first translation.
    catalog.translations_.emplace(text, translation);
  }
  return catalog;
}

MoCatalog MoCatalog::FromFile(const std::filesystem::path& file) {
  std::error_code ec;
  // A missing or non-regular file gives an empty catalog (Size 0) with no error.
  if (!std::filesystem::is_regular_file(file, ec)) return MoCatalog();
  return FromBytes(ReadFileBytes(file), PathText(file));
}

std::optional<std::string_view> MoCatalog::Find(std::string_view text) const {
  // The map is keyed by std::string, so each lookup builds a key.
  const auto it = translations_.find(std::string(text));
  if (it == translations_.end()) return std::nullopt;
  // The view points into the map's storage and stays valid only while the catalog lives.
  return it->second;
}

}  // namespace velmora
