/*
 * Keeps XXH3's streaming state behind a pointer, so the header needs no xxhash.h; Add feeds pieces
 * in order, and Value digests them without ending the stream.
 */
#include "formats/files/fingerprint.h"

// Header-only: the Windows build links no xxHash library.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace velmora {

struct Fingerprint::State {
  XXH3_state_t xxh3;
};

Fingerprint::Fingerprint() : state_(std::make_unique<State>()) {
  // The state must be reset before its first update.
  XXH3_64bits_reset(&state_->xxh3);
}

Fingerprint::~Fingerprint() = default;

void Fingerprint::Add(std::string_view bytes) {
  XXH3_64bits_update(&state_->xxh3, bytes.data(), bytes.size());
}

std::uint64_t Fingerprint::Value() const {
  return XXH3_64bits_digest(&state_->xxh3);
}

std::uint64_t Fingerprint::Of(std::string_view bytes) {
  return XXH3_64bits(bytes.data(), bytes.size());
}

}  // namespace velmora
