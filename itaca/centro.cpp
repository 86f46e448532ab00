/*
 * Keeps attribute values, as CP1252 bytes, in a pool of blocks owned by each Centro, so an
 * ItacaValue view stays valid while its Centro lives. Keep appends into the last block and opens a
 * new one when a value does not fit.
 */
#include "itaca/centro.h"

#include <algorithm>
#include <cstring>

#include "formats/error.h"

namespace velmora {

namespace {
// Values are kept in blocks of this size that never move.
constexpr std::size_t kBlockSize = 256 * 1024;
}  // namespace

// next points at the first free byte of the last block, and left counts the bytes still free after
// it.
struct Centro::Storage {
  std::vector<std::unique_ptr<char[]>> blocks;
  char* next = nullptr;
  std::size_t left = 0;
};

std::string_view ItacaValue::Trimmed() const {
  std::string_view v = Raw();
  while (!v.empty() && v.front() == ' ') v.remove_prefix(1);
  while (!v.empty() && v.back() == ' ') v.remove_suffix(1);
  return v;
}

Centro::Centro() : storage_(std::make_unique<Storage>()) {}
Centro::Centro(Centro&&) noexcept = default;
Centro& Centro::operator=(Centro&&) noexcept = default;
Centro::~Centro() = default;

ItacaValue Centro::Keep(std::string_view cp1252) {
  static constexpr char kEmpty[] = "";
  if (cp1252.empty()) return ItacaValue(kEmpty, 0);  // many, and need no room
  Storage& s = *storage_;
  // The unused tail of the old block is left behind. A 300 KiB value gets a block of exactly 300
  // KiB, leaving 0 free.
  if (cp1252.size() > s.left) {
    const std::size_t size = std::max(cp1252.size(), kBlockSize);
    s.blocks.emplace_back(new char[size]);
    s.next = s.blocks.back().get();
    s.left = size;
  }
  char* kept = s.next;
  std::memcpy(kept, cp1252.data(), cp1252.size());
  s.next += cp1252.size();
  s.left -= cp1252.size();
  return ItacaValue(kept, cp1252.size());
}

void Centro::Missing(std::string_view attribute, const std::string& where) const {
  throw Error("Falta el atributo «" + std::string(attribute) + "» en " + where + " (archivo «" +
              fileText + "»)");
}

}  // namespace velmora
