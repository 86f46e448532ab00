#pragma once
// Every call the core makes to the operating system, in one small interface.
// platform_posix.cpp implements it on Linux and the other POSIX systems,
// platform_windows.cpp on Windows (wide calls: paths are UTF-16 there).
// Failures come back as std::error_code values; the callers word them.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace velmora::platform {

// An open file; closed when destroyed.
class File {
 public:
  File() = default;
  ~File() { Close(); }
  File(File&& other) noexcept : handle_(other.handle_) { other.handle_ = kNone; }
  File& operator=(File&& other) noexcept {
    if (this != &other) {
      Close();
      handle_ = other.handle_;
      other.handle_ = kNone;
    }
    return *this;
  }
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool IsOpen() const { return handle_ != kNone; }
  void Close();

  // Opens an existing file for reading, without waiting for a writer (a pipe
  // opens at once).
  static File OpenForReading(const std::filesystem::path& file, std::error_code& ec);

  // Opens an existing table for reading and locks it without waiting, shared
  // or exclusive. When another program holds it (a lock of any kind, or an
  // open that shares nothing) `ec` is InUse().
  static File OpenLocked(const std::filesystem::path& file, bool exclusive, std::error_code& ec);

  // Opens a lock file, made when missing, and locks it for this holder alone
  // without waiting, as another program sees it too (on POSIX both flock and
  // a record lock, so that Windows programs under Wine see it; LockFileEx on
  // Windows). When another holder has it `ec` is InUse(). The lock goes with
  // the File; ReleaseLockFile also removes the file. A link in its place is
  // never followed (`ec` is too_many_symbolic_link_levels), and a folder in
  // its place is is_a_directory.
  static File OpenLockFile(const std::filesystem::path& file, std::error_code& ec);

  // A new file under exactly this name, for writing; fails when the name is
  // taken.
  static File CreateNew(const std::filesystem::path& file, std::error_code& ec);

  // A new file with a name of its own, in `folder`, whose name starts with
  // `prefix`; `created` receives its path.
  static File CreateUnique(const std::filesystem::path& folder, const std::filesystem::path& prefix,
                           std::filesystem::path& created, std::error_code& ec);

  // The file's size in bytes, and whether it is a plain file.
  bool Size(std::uint64_t& size, bool& regular, std::error_code& ec) const;
  // Reads up to `n` bytes at `offset`; the count read, 0 at the end.
  std::size_t ReadAt(char* data, std::size_t n, std::uint64_t offset, std::error_code& ec) const;
  // Writes every piece, one after the other, from the current position.
  bool WriteAll(const std::vector<std::string_view>& pieces, std::error_code& ec);
  // Writes what the file holds through to the disk.
  bool Flush(std::error_code& ec);

 private:
  using Handle = std::intptr_t;
  static constexpr Handle kNone = -1;
  explicit File(Handle handle) : handle_(handle) {}
  Handle handle_ = kNone;
};

// Removes a lock file taken with OpenLockFile and lets go of its lock. A
// process that dies leaves the file, unlocked, for the next holder.
void ReleaseLockFile(File& lock, const std::filesystem::path& file);

// The code a lock held by another program comes back as.
std::error_code InUse();

// Whether another program holds the file: locked, or opened sharing nothing.
// A missing file is not in use.
bool HeldByAnotherProgram(const std::filesystem::path& file);

// Puts `from` in the place of `to` in one step: `to` is either the old file
// or the new one. With `writeThrough` the change is on the disk on return
// (POSIX: the folder is flushed after the rename). On Windows every move is
// written through (MOVEFILE_WRITE_THROUGH), since FlushFolder is nothing
// there.
bool MoveOver(const std::filesystem::path& from, const std::filesystem::path& to, bool writeThrough,
              std::error_code& ec);

// Removes a file; a missing one counts as removed. False (with `ec`) when it
// stays.
bool RemoveFile(const std::filesystem::path& file, std::error_code& ec);

// Makes a folder; false (with `ec`) when it cannot, or the name is taken.
bool MakeFolder(const std::filesystem::path& folder, std::error_code& ec);

// Removes an empty folder.
bool RemoveEmptyFolder(const std::filesystem::path& folder, std::error_code& ec);

// Removes a folder and everything in it, file by file (platform_common.cpp);
// a missing one counts as removed.
bool RemoveFolder(const std::filesystem::path& folder, std::error_code& ec);

// Copies the bytes of `from` to a new file `to`, in place of any file of that
// name; not flushed: a caller that needs the copy on the disk flushes it
// (FlushFile), after the rest of its writes (platform_common.cpp).
bool CopyFile(const std::filesystem::path& from, const std::filesystem::path& to,
              std::error_code& ec);

// Writes what a closed file holds through to the disk (fsync;
// FlushFileBuffers on Windows).
bool FlushFile(const std::filesystem::path& file, std::error_code& ec);

// Writes a folder's changes (files made, renamed, linked, removed in it)
// through to the disk: fsync of the folder on POSIX. On Windows nothing: a
// folder cannot be flushed there without administrator rights, and every
// rename is written through instead (see MoveOver); NTFS logs the rest of a
// folder's changes in order.
bool FlushFolder(const std::filesystem::path& folder, std::error_code& ec);

// The names of the entries of a folder; none when it cannot be read.
std::vector<std::filesystem::path> FolderEntries(const std::filesystem::path& folder);

// A table's files in a folder, found under any mix of capitals a to z, as
// Tabulix's users and file systems spell them: its data (`stem`.DBF) and its
// index (`stem`.MDX), each list sorted. Entries of any kind; none when the
// folder cannot be read. One pass over the folder (table_files.cpp).
struct TableFiles {
  std::vector<std::filesystem::path> data;
  std::vector<std::filesystem::path> index;
  // Both lists, data first.
  std::vector<std::filesystem::path> All() const;
};
TableFiles FilesOfTable(const std::filesystem::path& folder, std::string_view stem);
// Whether `name` is one of those files' names.
bool IsFileOfTable(std::string_view name, std::string_view stem);

// A second name for the file (a hard link); false where the file system has
// none (FAT, some network drives).
bool HardLink(const std::filesystem::path& file, const std::filesystem::path& link,
              std::error_code& ec);

// The local calendar time of a moment.
std::tm LocalTime(std::time_t moment);

// The folder that holds the running program's own file.
std::filesystem::path ProgramFolder();

// An environment variable as a path; none when unset or empty.
std::optional<std::filesystem::path> EnvironmentPath(const char* name);

// Where Tabulix keeps its tables when nothing says otherwise.
std::filesystem::path DefaultWorkingFolder();

// For the programs' start: a write beyond the limit on file sizes fails with
// an error the run reports instead of killing the program.
void WritesBeyondSizeLimitFail();

// --- Links ------------------------------------------------------------------
// The run lock, the journal and the undo record never follow a link: a
// folder may hold one that Velmora did not put there.

// Whether the entry at `path` is a link, not followed: a symbolic link, or on
// Windows any reparse point (a junction too). A missing entry is none.
bool IsLink(const std::filesystem::path& path);

// What a link points at, as the link says it; empty when it cannot be read.
std::filesystem::path LinkTarget(const std::filesystem::path& link);

}  // namespace velmora::platform
