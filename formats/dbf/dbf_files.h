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

  // The whole content of the file.
  ByteBuffer ReadAll(const std::filesystem::path& file);
  // The file's permission bits as ReadAll found them.
  unsigned Mode() const { return mode_; }
  void Release();

 private:
  platform::File file_;
  unsigned mode_ = 0644;
};

// Hands a buffer that is no longer needed to the next ReadAll of this thread,
// which reads into it when it is large enough: its memory is kept rather than
// given back and asked for again (on some systems each new page costs a
// fault). One buffer is kept, the largest, up to a bound.
void RecycleBuffer(ByteBuffer&& buffer);

// How a table is written. Not flushed to the disk: the replacement alone
// keeps a failure of ours from leaving half a table, and the tables are
// rebuilt from the ITACA document anyway.
AtomicWriteOptions TableWrite();

}  // namespace velmora::dbf
