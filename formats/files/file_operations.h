#pragma once
// What a test sees of the changes a run makes to files and folders: each one
// goes past an observer in the operating-system interface (platform.h)
// before it is made, or, for a file made under a name of its own, just after.
// The power-cut test records them to rebuild every state a power cut may
// leave; it also makes hard links fail, as on a FAT folder or across two file
// systems. No program sets an observer: in the programs each change costs a
// null check.
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace velmora::platform {

enum class FileOperation {
  kCreate,        // a new, empty file `path`, open as `file`
  kWrite,         // `bytes` appended to the open `file`
  kFlush,         // the open `file`, or the file `path`, flushed to the disk
  kRename,        // `path` renamed to `other`, in place of any `other`
  kLink,          // `other` made a second name of `path`
  kUnlink,        // `path` removed (a file)
  kMakeFolder,    // the folder `path` made
  kRemoveFolder,  // the empty folder `path` removed
  kFlushFolder,   // the changes in the folder `path` flushed to the disk
};

struct FileChange {
  FileOperation operation;
  const std::filesystem::path* path = nullptr;
  const std::filesystem::path* other = nullptr;
  std::intptr_t file = -1;  // the open file's handle, while it is open
  std::string_view bytes;
};

// Sees a change before it is made; an error it returns makes a link fail
// with it, as a file system without links (or a link to another one) would.
using FileObserver = std::error_code (*)(const FileChange& change);

// Sets the observer (null: none), for the tests.
void SetFileObserver(FileObserver observer);

namespace detail {
extern FileObserver fileObserver;
}

inline std::error_code Observe(const FileChange& change) {
  return detail::fileObserver == nullptr ? std::error_code() : detail::fileObserver(change);
}

}  // namespace velmora::platform
