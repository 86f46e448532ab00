// The operating-system interface on Windows: wide calls throughout, so that
// paths are UTF-16 from end to end.
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <cwchar>
#include <random>

#include "formats/files/file_operations.h"
#include "formats/files/platform.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

// The last error, as the portable condition where there is one, so that the
// callers' checks and messages are the same on every system.
std::error_code LastError() {
  // Callers compare against portable conditions, so the Windows codes they test for are mapped
  // onto them; any other code keeps its Windows value in the system category, so its message still
  // comes from the system. It reads GetLastError itself, so it must run before any other API call
  // that could change the thread's last error.
  const DWORD err = ::GetLastError();
  switch (err) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
      return std::make_error_code(std::errc::no_such_file_or_directory);
    case ERROR_ACCESS_DENIED:
      return std::make_error_code(std::errc::permission_denied);
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return std::make_error_code(std::errc::no_space_on_device);
    case ERROR_WRITE_PROTECT:
      return std::make_error_code(std::errc::read_only_file_system);
    case ERROR_FILENAME_EXCED_RANGE:
      return std::make_error_code(std::errc::filename_too_long);
    case ERROR_TOO_MANY_OPEN_FILES:
      return std::make_error_code(std::errc::too_many_files_open);
    case ERROR_NOT_SAME_DEVICE:
      return std::make_error_code(std::errc::cross_device_link);
    default:
      return std::error_code(static_cast<int>(err), std::system_category());
  }
}

// File keeps its handle as an integer; this turns it back into a HANDLE for each API call.
HANDLE H(std::intptr_t handle) {
  return reinterpret_cast<HANDLE>(handle);
}

// Another program holds the file: it opened it sharing nothing, or locked a
// byte range (Tabulix's table engine does both).
bool HeldError(DWORD err) {
  // Both codes mean the file exists but is held, so callers turn them into InUse, not into a real
  // failure.
  return err == ERROR_SHARING_VIOLATION || err == ERROR_LOCK_VIOLATION;
}

// OPEN_EXISTING never creates: a missing file fails with ERROR_FILE_NOT_FOUND, which LastError
// maps to no_such_file_or_directory.
HANDLE OpenRead(const fs::path& file, DWORD share) {
  return ::CreateFileW(file.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

// With all three shares, this process's handle does not itself stop others from opening, writing,
// renaming or deleting the file.
constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// A lock over every byte of the file and beyond, without waiting.
bool LockWhole(HANDLE h, bool exclusive) {
  // The zeroed OVERLAPPED starts the range at offset 0, and both length words at MAXDWORD make it
  // 2^64-1 bytes long, so bytes added to the file later are inside the lock too.
  OVERLAPPED at{};
  return ::LockFileEx(h, LOCKFILE_FAIL_IMMEDIATELY | (exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0), 0,
                      MAXDWORD, MAXDWORD, &at) != 0;
}

// The range must match LockWhole's exactly (offset 0, same length) for the unlock to apply; its
// result is not checked.
void UnlockWhole(HANDLE h) {
  OVERLAPPED at{};
  ::UnlockFileEx(h, 0, MAXDWORD, MAXDWORD, &at);
}

}  // namespace

void File::Close() {
  // Resetting to kNone makes a second Close do nothing.
  if (handle_ != kNone) ::CloseHandle(H(handle_));  // closing releases its locks
  handle_ = kNone;
}

File File::OpenForReading(const fs::path& file, std::error_code& ec) {
  HANDLE h = OpenRead(file, kShareAll);
  if (h == INVALID_HANDLE_VALUE) {
    // HeldError reads the code first; LastError then reads it again, and no call between the two
    // changes it.
    ec = HeldError(::GetLastError()) ? InUse() : LastError();
    return File();
  }
  ec.clear();
  return File(reinterpret_cast<std::intptr_t>(h));
}

File File::OpenLocked(const fs::path& file, bool exclusive, std::error_code& ec) {
  // Exclusive use lets others read, not write; deleting stays allowed so
  // that the table can be replaced by its new content.
  const DWORD share = exclusive ? FILE_SHARE_READ | FILE_SHARE_DELETE : kShareAll;
  // For an exclusive open, FILE_SHARE_WRITE is left out, so this open fails with a sharing
  // violation if another handle already has write access, and later writers are refused.
  HANDLE h = OpenRead(file, share);
  if (h == INVALID_HANDLE_VALUE) {
    ec = HeldError(::GetLastError()) ? InUse() : LastError();
    return File();
  }
  File f(reinterpret_cast<std::intptr_t>(h));
  // A shared lock can coexist with other shared locks but fails against an exclusive one, and an
  // exclusive lock fails against any lock; a lock violation becomes InUse.
  if (!LockWhole(h, exclusive)) {
    ec = HeldError(::GetLastError()) ? InUse() : LastError();
    return File();
  }
  ec.clear();
  return f;
}

File File::OpenLockFile(const fs::path& file, std::error_code& ec) {
  // Never through a link (a dangling one would make a file elsewhere), and
  // a folder in its place is told as one, not as a lock held.
  const DWORD attributes = ::GetFileAttributesW(file.c_str());
  // A missing path gives INVALID_FILE_ATTRIBUTES and goes straight to creation, which OPEN_ALWAYS
  // allows.
  if (attributes != INVALID_FILE_ATTRIBUTES) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) {
      ec = std::make_error_code(std::errc::too_many_symbolic_link_levels);
      return File();
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) {
      ec = std::make_error_code(std::errc::is_a_directory);
      return File();
    }
  }
  // The file goes when its last handle closes, however the process ends.
  HANDLE h = ::CreateFileW(
      file.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, kShareAll, nullptr, OPEN_ALWAYS,
      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    const DWORD err = ::GetLastError();
    // A lock file on its way out (its holder has let go, another handle
    // keeps it) cannot be opened: still held.
    std::error_code exists;
    // The error_code overload of fs::exists does not throw. Access denied on a path that exists
    // counts as a lock file still held, while on a missing path it stays a permission error.
    const bool pending = err == ERROR_ACCESS_DENIED && fs::exists(file, exists);
    ec = HeldError(err) || pending ? InUse() : LastError();
    return File();
  }
  // Reported as a create even when OPEN_ALWAYS opened an existing file.
  Observe({FileOperation::kCreate, &file, nullptr, reinterpret_cast<std::intptr_t>(h), {}});
  File f(reinterpret_cast<std::intptr_t>(h));
  // kShareAll lets a second process open the same lock file, so holding the lock file depends on
  // this exclusive lock; the second process fails here with a lock violation, which becomes InUse.
  if (!LockWhole(h, true)) {
    ec = HeldError(::GetLastError()) ? InUse() : LastError();
    return File();
  }
  ec.clear();
  return f;
}

void ReleaseLockFile(File& lock, const fs::path& file) {
  // Releasing a lock that is not open does nothing, so calling this twice is harmless.
  if (!lock.IsOpen()) return;
  // Reported as an unlink even though no DeleteFileW is called: closing the handle opened with
  // FILE_FLAG_DELETE_ON_CLOSE removes the file.
  Observe({FileOperation::kUnlink, &file, nullptr, -1, {}});
  lock.Close();  // made to be deleted on closing
}

File File::CreateNew(const fs::path& file, std::error_code& ec) {
  // CREATE_NEW never overwrites: an existing file fails with ERROR_FILE_EXISTS. While the handle
  // is open, others may only read the file.
  HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    ec = LastError();
    return File();
  }
  Observe({FileOperation::kCreate, &file, nullptr, reinterpret_cast<std::intptr_t>(h), {}});
  ec.clear();
  return File(reinterpret_cast<std::intptr_t>(h));
}

File File::CreateUnique(const fs::path& folder, const fs::path& prefix, fs::path& created,
                        std::error_code& ec) {
  static const wchar_t kDigits[] = L"0123456789abcdefghijklmnopqrstuvwxyz";
  std::random_device random;
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::wstring tag;
    // Each of the 8 characters is one of 36, so a name is prefix plus one of 36^8 tags; for
    // example, prefix "tmp" gives "tmp" followed by 8 such characters.
    for (int i = 0; i < 8; ++i) tag += kDigits[random() % 36];
    fs::path name = prefix;
    name += tag;
    const fs::path candidate = folder / name;
    HANDLE h = ::CreateFileW(candidate.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                             FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
      created = candidate;
      Observe({FileOperation::kCreate, &created, nullptr, reinterpret_cast<std::intptr_t>(h), {}});
      ec.clear();
      return File(reinterpret_cast<std::intptr_t>(h));
    }
    // Only a name clash retries; any other failure, such as a missing folder, stops at once. After
    // 100 clashes, ec holds ERROR_FILE_EXISTS, which the switch does not map, so it stays a
    // system-category code.
    if (::GetLastError() != ERROR_FILE_EXISTS) break;
  }
  ec = LastError();
  return File();
}

bool File::Size(std::uint64_t& size, bool& regular, std::error_code& ec) const {
  BY_HANDLE_FILE_INFORMATION info{};
  // On failure, size and regular are left untouched. On success, ec is not cleared.
  if (!::GetFileInformationByHandle(H(handle_), &info)) {
    ec = LastError();
    return false;
  }
  // The two 32-bit halves are joined: a high word of 1 and a low word of 16 give 4294967312 bytes.
  size = (std::uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow;
  // Only the directory attribute counts against a file being regular.
  regular = (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
  return true;
}

std::size_t File::ReadAt(char* data, std::size_t n, std::uint64_t offset,
                         std::error_code& ec) const {
  OVERLAPPED at{};
  // The offset is split across the OVERLAPPED words, so no file pointer needs to be set first: 5
  // GiB (0x140000000) gives Offset 0x40000000 and OffsetHigh 1.
  at.Offset = static_cast<DWORD>(offset);
  at.OffsetHigh = static_cast<DWORD>(offset >> 32);
  DWORD got = 0;
  // A single ReadFile of at most 1 GiB is made, so a call can return fewer than n bytes and
  // callers must loop.
  const DWORD want = static_cast<DWORD>(std::min<std::size_t>(n, 1u << 30));
  if (!::ReadFile(H(handle_), data, want, &got, &at)) {
    // A read at or past the end returns 0 with ec untouched; a return of 0 with ec clear therefore
    // means end of file.
    if (::GetLastError() == ERROR_HANDLE_EOF) return 0;
    ec = LastError();
    return 0;
  }
  return got;
}

bool File::WriteAll(const std::vector<std::string_view>& pieces, std::error_code& ec) {
  for (std::string_view piece : pieces) {
    // Each non-empty piece is reported once, before any of its bytes are written.
    if (!piece.empty()) Observe({FileOperation::kWrite, nullptr, nullptr, handle_, piece});
    while (!piece.empty()) {
      DWORD wrote = 0;
      // WriteFile may write less than asked, and one call is capped at 1 GiB, so a 3 GiB piece
      // takes at least three calls. Writing goes to the handle's current position, since no
      // OVERLAPPED is passed.
      const DWORD want = static_cast<DWORD>(std::min<std::size_t>(piece.size(), 1u << 30));
      if (!::WriteFile(H(handle_), piece.data(), want, &wrote, nullptr)) {
        ec = LastError();
        // On failure, the pieces before this one and part of this one may already be in the file.
        return false;
      }
      piece.remove_prefix(wrote);
    }
  }
  return true;
}

bool File::Flush(std::error_code& ec) {
  // The flush is reported before it is attempted, so it is reported even if it fails.
  Observe({FileOperation::kFlush, nullptr, nullptr, handle_, {}});
  if (::FlushFileBuffers(H(handle_))) return true;
  ec = LastError();
  return false;
}

std::error_code InUse() {
  // Every "held by another program" case in this file returns this condition, so callers can tell
  // a retryable hold by comparing against it.
  return std::make_error_code(std::errc::resource_unavailable_try_again);
}

bool HeldByAnotherProgram(const fs::path& file) {
  // The open shares everything, so it fails only against a holder that shares nothing. A missing
  // file gives ERROR_FILE_NOT_FOUND, which is not a hold, so the result is false.
  HANDLE h = OpenRead(file, kShareAll);
  if (h == INVALID_HANDLE_VALUE) return HeldError(::GetLastError());
  const bool locked = !LockWhole(h, true);
  // A lock that fails for any reason other than a lock violation does not count as held.
  const bool held = locked && HeldError(::GetLastError());
  // A lock taken only as a probe is released before the handle is closed.
  if (!locked) UnlockWhole(h);
  ::CloseHandle(h);
  return held;
}

bool MoveOver(const fs::path& from, const fs::path& to, bool writeThrough, std::error_code& ec) {
  // Written through always: a folder cannot be flushed here (FlushFolder), so
  // each rename is on the disk when it returns.
  Observe({FileOperation::kRename, &from, &to, -1, {}});
  // MOVEFILE_REPLACE_EXISTING replaces an existing target. Without MOVEFILE_COPY_ALLOWED, a move
  // across volumes fails with ERROR_NOT_SAME_DEVICE, which maps to cross_device_link.
  const DWORD flags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
  if (!::MoveFileExW(from.c_str(), to.c_str(), flags)) {
    ec = LastError();
    return false;
  }
  if (writeThrough) {
    std::error_code ignored;
    // A bare name such as "a.dbf" has no parent path, so the folder reported is ".".
    FlushFolder(to.has_parent_path() ? to.parent_path() : fs::path("."), ignored);
  }
  return true;
}

bool RemoveFile(const fs::path& file, std::error_code& ec) {
  Observe({FileOperation::kUnlink, &file, nullptr, -1, {}});
  if (::DeleteFileW(file.c_str())) return true;
  const DWORD err = ::GetLastError();
  // A file that is already gone counts as removed, so removing the same path twice succeeds both
  // times.
  if (err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND) {
    ec.clear();
    return true;
  }
  ::SetLastError(err);
  ec = LastError();
  return false;
}

bool MakeFolder(const fs::path& folder, std::error_code& ec) {
  Observe({FileOperation::kMakeFolder, &folder, nullptr, -1, {}});
  if (::CreateDirectoryW(folder.c_str(), nullptr)) return true;
  // A folder that already exists fails with ERROR_ALREADY_EXISTS, which the switch does not map; a
  // missing parent gives no_such_file_or_directory.
  ec = LastError();
  return false;
}

bool RemoveEmptyFolder(const fs::path& folder, std::error_code& ec) {
  Observe({FileOperation::kRemoveFolder, &folder, nullptr, -1, {}});
  if (::RemoveDirectoryW(folder.c_str())) return true;
  // A folder that still has entries fails with ERROR_DIR_NOT_EMPTY, which stays a system-category
  // code.
  ec = LastError();
  return false;
}

bool FlushFile(const fs::path& file, std::error_code& ec) {
  Observe({FileOperation::kFlush, &file, nullptr, -1, {}});
  // FlushFileBuffers needs a handle that may write.
  HANDLE h = ::CreateFileW(file.c_str(), GENERIC_WRITE, kShareAll, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
  // The open shares everything, so it fails against another program only when that program shares
  // nothing.
  if (h == INVALID_HANDLE_VALUE) {
    ec = LastError();
    return false;
  }
  const bool done = ::FlushFileBuffers(h) != 0;
  if (!done) ec = LastError();
  ::CloseHandle(h);
  return done;
}

bool FlushFolder(const fs::path& folder, std::error_code&) {
  // Nothing to do: see platform.h.
  Observe({FileOperation::kFlushFolder, &folder, nullptr, -1, {}});
  // Always succeeds and never sets the error; it only reports the call.
  return true;
}

std::vector<fs::path> FolderEntries(const fs::path& folder) {
  std::vector<fs::path> names;
  WIN32_FIND_DATAW found{};
  // The names come back relative to the folder, in the order FindNextFileW gives them, with
  // subfolders and hidden entries included.
  HANDLE search = ::FindFirstFileW((folder / L"*").c_str(), &found);
  // A folder that cannot be searched, for example a missing one, gives the same empty list as an
  // empty folder.
  if (search == INVALID_HANDLE_VALUE) return names;
  do {
    const std::wstring_view name = found.cFileName;
    if (name != L"." && name != L"..") names.emplace_back(std::wstring(name));
  } while (::FindNextFileW(search, &found));
  ::FindClose(search);
  return names;
}

bool HardLink(const fs::path& file, const fs::path& link, std::error_code& ec) {
  // Observe returns an error_code; a non-empty one stops the link before anything is done to the
  // disk.
  if ((ec = Observe({FileOperation::kLink, &file, &link, -1, {}}))) return false;
  // CreateHardLinkW takes the new name first and the existing file second, the reverse of this
  // function's parameters.
  if (::CreateHardLinkW(link.c_str(), file.c_str(), nullptr)) return true;
  ec = LastError();
  return false;
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  // If localtime_s fails, the returned tm stays all zero.
  localtime_s(&local, &moment);
  return local;
}

fs::path ProgramFolder() {
  std::wstring buffer(MAX_PATH, L'\0');
  for (;;) {
    const DWORD n = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return fs::current_path();
    // When the path does not fit, the call returns the buffer's size, so doubling continues until
    // n is smaller: 260, then 520, then 1040 characters.
    if (n < buffer.size()) {
      buffer.resize(n);
      return fs::path(buffer).parent_path();
    }
    buffer.resize(buffer.size() * 2);
  }
}

std::optional<fs::path> EnvironmentPath(const char* name) {
  // Widens each byte to one wchar_t, which is correct only for ASCII names.
  const std::wstring wide(name, name + std::strlen(name));  // names are ASCII
  const wchar_t* value = ::_wgetenv(wide.c_str());
  // An empty value is treated as unset.
  if (value == nullptr || *value == L'\0') return std::nullopt;
  return fs::path(value);
}

fs::path DefaultWorkingFolder() {
  // A fixed folder, not read from the environment.
  return fs::path(L"C:\\XTEMP");
}

void WritesBeyondSizeLimitFail() {
  // Windows has no limit on file sizes of this kind: a full disk is an error.
}

// --- Links ------------------------------------------------------------------

bool IsLink(const fs::path& path) {
  const DWORD attributes = ::GetFileAttributesW(path.c_str());
  // Any reparse point counts as a link, junctions included; a missing path is not a link.
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_REPARSE_POINT);
}

fs::path LinkTarget(const fs::path& link) {
  std::error_code ec;
  fs::path target = fs::read_symlink(link, ec);
  // A path that is not a link, or whose target cannot be read, gives an empty path.
  return ec ? fs::path() : target;
}

}  // namespace velmora::platform
