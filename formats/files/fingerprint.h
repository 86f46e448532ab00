#pragma once
// A fingerprint of a file's bytes: xxHash's XXH3, 64 bits. Taken piece by
// piece from the bytes a reader gets, so that the file is not read, nor gone
// over, a second time for it.
#include <cstdint>
#include <memory>
#include <string_view>

namespace velmora {

// The algorithm's name, written beside a fingerprint's value wherever the
// value is kept, so that one taken by another algorithm is told apart.
inline constexpr std::string_view kFingerprintAlgorithm = "xxh3";

class Fingerprint {
 public:
  Fingerprint();
  ~Fingerprint();
  Fingerprint(const Fingerprint&) = delete;
  Fingerprint& operator=(const Fingerprint&) = delete;

  // The next bytes of the file, in their order.
  void Add(std::string_view bytes);
  // The fingerprint of every byte added so far.
  std::uint64_t Value() const;

  // The fingerprint of bytes held whole.
  static std::uint64_t Of(std::string_view bytes);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace velmora
