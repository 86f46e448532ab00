// The one file writer: what the tables ask of it beyond what the result
// document's tests (xml_save_test.cpp) already check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "formats/error.h"
#include "formats/files/atomic_write.h"
#include "formats/files/file_bytes.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"

namespace velmora {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using testing::ReadWholeFile;
using testing::TempFolder;

TEST(AtomicWrite, PiecesModeAndTheLastStepBeforeTheReplacement) {
  TempFolder dir;
  const fs::path file = dir / "PROFT.DBF";
  WriteFileAtomically(file, "antes");

  AtomicWriteOptions options;
  options.durable = false;
  options.mode = 0600;
  std::string seenBefore;
  options.beforeReplace = [&] { seenBefore = ReadWholeFile(file); };
  // The empty piece adds nothing; the pieces are written one after another in the order given.
  WriteFileAtomically(file, {"cabecera", "", "registros", "\x1A"}, options);

  // The hook runs while the old contents are still in place.
  EXPECT_EQ(seenBefore, "antes");
  EXPECT_EQ(ReadWholeFile(file), "cabeceraregistros\x1A");
#ifndef _WIN32  // Windows keeps no permission bits but read-only
  EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
#endif
  // Only the target is left in the folder: no temporary file remains after the replacement.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), fs::directory_iterator()), 1);
}

TEST(AtomicWrite, AFailureNamesTheFileWithTheCallersWords) {
  TempFolder dir;
  const fs::path file = dir / "AULAT.DBF";
  WriteFileAtomically(file, "antes");
  // Making the file read-only is what makes the replacement fail.
  fs::permissions(file, fs::perms::owner_read);
  AtomicWriteOptions options;
  options.failure = "no se pudo guardar la tabla";
  try {
    WriteFileAtomically(file, "después", options);
    FAIL() << "a read-only file was replaced";
  } catch (const Error& e) {
    EXPECT_THAT(e.what(), HasSubstr("no se pudo guardar la tabla «" + PathText(file) +
                                    "»: el archivo es de solo lectura"));
  }
  // After the failure the old contents are still there.
  EXPECT_EQ(ReadWholeFile(file), "antes");
}

}  // namespace
}  // namespace velmora
