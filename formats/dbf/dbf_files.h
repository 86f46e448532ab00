#pragma once
// The files under a table: locks and reading a whole table. Tables are
// written by WriteFileAtomically (formats/files/atomic_write.h).
#include <filesystem>
#include <string>

#include "formats/files/atomic_write.h"
#include "formats/files/byte_buffer.h"
#include "formats/files/platform.h"

namespace velmora::dbf {

// An open file holding an operating-system lock, shared or exclusive.
// Released when destroyed.
class LockedFile {
 public:
  LockedFile() = default;
  // Opens and locks without waiting. Errors: missing file ("no existe la
  // tabla"), lock held by another program ("está en uso por otro programa").
  LockedFile(const std::filesystem::path& file, bool exclusive);

  // The whole content of the file, read into *spare (taken) when it has room
  // enough.
  ByteBuffer ReadAll(const std::filesystem::path& file, ByteBuffer* spare = nullptr);
  // The file's permission bits as ReadAll found them.
  unsigned Mode() const { return mode_; }
  void Release();

 private:
  platform::File file_;
  unsigned mode_ = 0644;
};

// How a table is written. Not flushed to the disk: the replacement alone
// keeps a failure of ours from leaving half a table, and the tables are
// rebuilt from the ITACA document anyway.
AtomicWriteOptions TableWrite();

}  // namespace velmora::dbf
