// The operating-system interface on Linux and the other POSIX systems.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>

#include "formats/files/file_operations.h"
#include "formats/files/platform.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() {
  return std::error_code(errno, std::generic_category());
}

bool LockHeldElsewhere(int err) {
  return err == EWOULDBLOCK || err == EAGAIN;
}

// Whether another process holds a record lock (fcntl, lockf) anywhere in the
// file. Windows programs under Wine lock byte ranges this way, as Tabulix's
// table engine does beyond the end of its tables; flock does not see them.
bool RecordLockedElsewhere(int fd) {
  struct flock query {};
  query.l_type = F_WRLCK;  // conflicts with a lock of either kind
  query.l_whence = SEEK_SET;
  query.l_start = 0;
  query.l_len = 0;  // to the end of every possible offset
  return ::fcntl(fd, F_GETLK, &query) == 0 && query.l_type != F_UNLCK;
}

// A record lock over the whole file, without waiting: what a Windows program
// under Wine sees of a lock (LockFileEx comes to Linux as one).
bool SetRecordLock(int fd, short type) {
  struct flock lock {};
  lock.l_type = type;
  lock.l_whence = SEEK_SET;
  lock.l_start = 0;
  lock.l_len = 0;
  return ::fcntl(fd, F_SETLK, &lock) == 0;
}

mode_t CurrentUmask() {
  static const mode_t mask = [] {
    const mode_t m = ::umask(022);
    ::umask(m);
    return m;
  }();
  return mask;
}

int Fd(std::intptr_t handle) {
  return static_cast<int>(handle);
}

}  // namespace

void File::Close() {
  if (handle_ != kNone) ::close(Fd(handle_));  // closing releases its lock
  handle_ = kNone;
}

File File::OpenForReading(const fs::path& file, std::error_code& ec) {
  // Without waiting: a pipe put where a file was expected opens at once, and
  // its reader is told it is no file instead of hanging.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    ec = LastError();
    return File();
  }
  ec.clear();
  return File(fd);
}

File File::OpenLocked(const fs::path& file, bool exclusive, std::error_code& ec) {
  // A write lock needs a file open for writing; a table that may not be
  // written takes a read lock, which still keeps writers out.
  int fd = exclusive ? ::open(file.c_str(), O_RDWR | O_CLOEXEC) : -1;
  const bool writable = fd >= 0;
  if (!writable) fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    ec = LastError();
    return File();
  }
  File f(fd);
  if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    ec = LockHeldElsewhere(errno) ? InUse() : LastError();
    return File();
  }
  // Any record lock of another program counts, also a shared one, as
  // Tabulix's engine marks the tables it has open that way.
  if (RecordLockedElsewhere(fd) || !SetRecordLock(fd, writable ? F_WRLCK : F_RDLCK)) {
    ec = InUse();
    return File();
  }
  ec.clear();
  return f;
}

File File::OpenLockFile(const fs::path& file, std::error_code& ec) {
  // The holder removes the file as it lets go: a file locked here that no
  // longer has the name was let go meanwhile, and the name is tried again.
  for (int attempt = 0; attempt < 100; ++attempt) {
    // Never through a link: a dangling one would make a file elsewhere.
    int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    // A lock file another user made may be open to reading only; flock still
    // excludes, and a read lock still keeps writers under Wine out.
    const bool writable = fd >= 0;
    if (!writable && errno == EACCES) {
      fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
      // No lock file yet, in a folder that may not be written: that is what
      // the holder is told, not that the file is missing.
      if (fd < 0 && errno == ENOENT) errno = EACCES;
    }
    if (fd < 0) {
      ec = errno == ELOOP ? std::make_error_code(std::errc::too_many_symbolic_link_levels)
                          : LastError();
      return File();
    }
    Observe({FileOperation::kCreate, &file, nullptr, fd, {}});
    File f(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      ec = LockHeldElsewhere(errno) ? InUse() : LastError();
      return File();
    }
    struct stat held {
    }, named{};
    if (::fstat(fd, &held) != 0 || ::lstat(file.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev)
      continue;
    if (RecordLockedElsewhere(fd)) {
      ec = InUse();
      return File();
    }
    if (!SetRecordLock(fd, writable ? F_WRLCK : F_RDLCK)) {
      ec = (errno == EACCES || LockHeldElsewhere(errno)) ? InUse() : LastError();
      return File();
    }
    ec.clear();
    return f;
  }
  ec = InUse();
  return File();
}

void ReleaseLockFile(File& lock, const fs::path& file) {
  if (!lock.IsOpen()) return;
  Observe({FileOperation::kUnlink, &file, nullptr, -1, {}});
  ::unlink(file.c_str());  // still locked: nobody takes the name meanwhile
  lock.Close();
}

File File::CreateNew(const fs::path& file, std::error_code& ec) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) {
    ec = LastError();
    return File();
  }
  Observe({FileOperation::kCreate, &file, nullptr, fd, {}});
  ec.clear();
  return File(fd);
}

File File::CreateUnique(const fs::path& folder, const fs::path& prefix, fs::path& created,
                        std::error_code& ec) {
  std::string pattern = (folder / prefix).native() + "XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    ec = LastError();
    return File();
  }
  ::fcntl(fd, F_SETFD, FD_CLOEXEC);
  // The permissions any new file gets (mkstemp gives only the owner's).
  ::fchmod(fd, 0666 & ~CurrentUmask());
  created = pattern;
  Observe({FileOperation::kCreate, &created, nullptr, fd, {}});
  ec.clear();
  return File(fd);
}

bool File::Size(std::uint64_t& size, bool& regular, std::error_code& ec) const {
  struct stat st {};
  if (::fstat(Fd(handle_), &st) != 0) {
    ec = LastError();
    return false;
  }
  size = static_cast<std::uint64_t>(st.st_size);
  regular = S_ISREG(st.st_mode);
  return true;
}

std::size_t File::ReadAt(char* data, std::size_t n, std::uint64_t offset,
                         std::error_code& ec) const {
  for (;;) {
    const ssize_t got = ::pread(Fd(handle_), data, n, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) {
      ec = LastError();
      return 0;
    }
  }
}

bool File::WriteAll(const std::vector<std::string_view>& pieces, std::error_code& ec) {
  // All the pieces in one call as a rule; a short write goes on from where
  // it stopped.
  std::vector<iovec> left;
  for (std::string_view piece : pieces) {
    if (piece.empty()) continue;
    Observe({FileOperation::kWrite, nullptr, nullptr, handle_, piece});
    left.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  std::size_t first = 0;
  while (first < left.size()) {
    const int count = static_cast<int>(std::min<std::size_t>(left.size() - first, IOV_MAX));
    const ssize_t n = ::writev(Fd(handle_), left.data() + first, count);
    if (n < 0) {
      if (errno == EINTR) continue;
      ec = LastError();
      return false;
    }
    auto written = static_cast<std::size_t>(n);
    while (first < left.size() && written >= left[first].iov_len) written -= left[first++].iov_len;
    if (first < left.size()) {
      left[first].iov_base = static_cast<char*>(left[first].iov_base) + written;
      left[first].iov_len -= written;
    }
  }
  return true;
}

bool File::Flush(std::error_code& ec) {
  Observe({FileOperation::kFlush, nullptr, nullptr, handle_, {}});
  if (::fsync(Fd(handle_)) == 0) return true;
  ec = LastError();
  return false;
}

std::error_code InUse() {
  return std::make_error_code(std::errc::resource_unavailable_try_again);
}

bool HeldByAnotherProgram(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = (::flock(fd, LOCK_EX | LOCK_NB) != 0 && LockHeldElsewhere(errno)) ||
                    RecordLockedElsewhere(fd);
  ::close(fd);
  return held;
}

bool MoveOver(const fs::path& from, const fs::path& to, bool writeThrough, std::error_code& ec) {
  Observe({FileOperation::kRename, &from, &to, -1, {}});
  if (::rename(from.c_str(), to.c_str()) != 0) {
    ec = LastError();
    return false;
  }
  if (writeThrough) {
    // The rename itself on the disk: the folder's entry.
    std::error_code ignored;
    FlushFolder(to.has_parent_path() ? to.parent_path() : fs::path("."), ignored);
  }
  return true;
}

bool RemoveFile(const fs::path& file, std::error_code& ec) {
  Observe({FileOperation::kUnlink, &file, nullptr, -1, {}});
  if (::unlink(file.c_str()) == 0 || errno == ENOENT) {
    ec.clear();
    return true;
  }
  ec = LastError();
  return false;
}

bool MakeFolder(const fs::path& folder, std::error_code& ec) {
  Observe({FileOperation::kMakeFolder, &folder, nullptr, -1, {}});
  if (::mkdir(folder.c_str(), 0777) == 0) return true;
  ec = LastError();
  return false;
}

bool RemoveEmptyFolder(const fs::path& folder, std::error_code& ec) {
  Observe({FileOperation::kRemoveFolder, &folder, nullptr, -1, {}});
  if (::rmdir(folder.c_str()) == 0) return true;
  ec = LastError();
  return false;
}

bool FlushFile(const fs::path& file, std::error_code& ec) {
  Observe({FileOperation::kFlush, &file, nullptr, -1, {}});
  // Any descriptor of the file flushes all it holds.
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    ec = LastError();
    return false;
  }
  const bool done = ::fsync(fd) == 0;
  if (!done) ec = LastError();
  ::close(fd);
  return done;
}

bool FlushFolder(const fs::path& folder, std::error_code& ec) {
  Observe({FileOperation::kFlushFolder, &folder, nullptr, -1, {}});
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) {
    ec = LastError();
    return false;
  }
  // Some file systems cannot flush a folder (EINVAL): their changes are
  // written as they are made.
  const bool done = ::fsync(dir) == 0 || errno == EINVAL;
  if (!done) ec = LastError();
  ::close(dir);
  return done;
}

std::vector<fs::path> FolderEntries(const fs::path& folder) {
  // readdir rather than directory_iterator: the same pass over the folder in
  // fewer system calls.
  std::vector<fs::path> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  ::closedir(dir);
  return names;
}

bool HardLink(const fs::path& file, const fs::path& link, std::error_code& ec) {
  if ((ec = Observe({FileOperation::kLink, &file, &link, -1, {}}))) return false;
  if (::link(file.c_str(), link.c_str()) == 0) return true;
  ec = LastError();
  return false;
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

fs::path ProgramFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::current_path(ec) : self.parent_path();
}

std::optional<fs::path> EnvironmentPath(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return fs::path(value);
}

fs::path DefaultWorkingFolder() {
  // Where Tabulix keeps it when it runs under Wine.
  if (auto prefix = EnvironmentPath("WINEPREFIX")) return *prefix / "drive_c" / "XTEMP";
  return EnvironmentPath("HOME").value_or(".") / ".wine" / "drive_c" / "XTEMP";
}

void WritesBeyondSizeLimitFail() {
  ::signal(SIGXFSZ, SIG_IGN);
}

// --- Links ------------------------------------------------------------------

bool IsLink(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

fs::path LinkTarget(const fs::path& link) {
  std::error_code ec;
  fs::path target = fs::read_symlink(link, ec);
  return ec ? fs::path() : target;
}

}  // namespace velmora::platform
