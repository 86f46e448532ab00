#pragma once
// A fingerprint of a file's bytes: FNV-1a, 64 bits. Taken from the bytes a
// reader already holds, so that the file is not read a second time for it.
#include <cstdint>
#include <string_view>

namespace velmora {

inline std::uint64_t Fnv1a64(std::string_view bytes) {
  std::uint64_t h = 14695981039346656037ull;
  for (const char c : bytes) {
    h ^= static_cast<unsigned char>(c);
    h *= 1099511628211ull;
  }
  return h;
}

}  // namespace velmora
