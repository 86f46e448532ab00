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
  File f = OpenForReading(file, ec);
  if (!f.IsOpen()) return f;
  if (::flock(Fd(f.handle_), (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
    ec = LockHeldElsewhere(errno) ? InUse() : LastError();
    return File();
  }
  if (RecordLockedElsewhere(Fd(f.handle_))) {
    ec = InUse();
    return File();
  }
  return f;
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
  for (std::string_view piece : pieces)
    if (!piece.empty()) left.push_back({const_cast<char*>(piece.data()), piece.size()});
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
  if (::rename(from.c_str(), to.c_str()) != 0) {
    ec = LastError();
    return false;
  }
  if (writeThrough) {
    // The rename itself on the disk: the folder's entry.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
      ::fsync(dir);
      ::close(dir);
    }
  }
  return true;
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
  if (::link(file.c_str(), link.c_str()) == 0) return true;
  ec = LastError();
  return false;
}

std::tm LocalTime(std::time_t moment) {
  std::tm local{};
  localtime_r(&moment, &local);
  return local;
}

long ProcessId() {
  return static_cast<long>(::getpid());
}

bool ProcessGone(long pid) {
  return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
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

}  // namespace velmora::platform
