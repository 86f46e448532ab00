// The document's fingerprint is XXH3 (64 bits, no seed): the values below
// are those of xxHash's own library, so that a fingerprint kept in VELMORA
// by one build, Linux or Windows, is the one any other takes of the same
// bytes. Taken whole, piece by piece, or while a file is read, it is the same.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

std::string Bytes(std::size_t n) {
  std::string bytes(n, '\0');
  for (std::size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>((i * 31) % 251);
  return bytes;
}

TEST(Fingerprint, TheSameValueWholePieceByPieceAndAsTheFileIsRead) {
  struct Caso {
    std::size_t size;
    std::uint64_t value;
  };
  // Sizes on each side of the algorithm's own steps (16, 128, 240 bytes, and
  // its blocks of 1 KiB).
  const Caso casos[] = {{0, 0x2d06800538d394c2},     {3, 0x3698b80191e625f9},
                        {17, 0xaa7a5f479409a664},    {129, 0xf0f4dc98ce461dfd},
                        {240, 0x8acecb90be72b9c3},   {241, 0x82d3ebf50a3e9c42},
                        {300000, 0x72b19f629d50046a}};
  testing::TempFolder carpeta("velmora-huella");
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.size);
    const std::string bytes = Bytes(caso.size);
    EXPECT_EQ(Fingerprint::Of(bytes), caso.value);

    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
      Fingerprint fingerprint;
      for (std::size_t at = 0; at < bytes.size(); at += piece)
        fingerprint.Add(std::string_view(bytes).substr(at, piece));
      EXPECT_EQ(fingerprint.Value(), caso.value) << "piezas de " << piece;
    }

    const auto file = carpeta / ("f" + std::to_string(caso.size));
    testing::WriteWholeFile(file, bytes);
    Fingerprint fingerprint;
    const ByteBuffer read = ReadFileBuffer(file, &fingerprint);
    EXPECT_EQ(read.view(), bytes);
    EXPECT_EQ(fingerprint.Value(), caso.value);
  }
}

}  // namespace
}  // namespace velmora
