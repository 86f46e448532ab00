// The parts of the operating-system interface built from its other calls,
// the same on every system, and the observer of a run's changes to files.
#include <string>

#include "formats/files/file_operations.h"
#include "formats/files/platform.h"

namespace velmora::platform {

namespace fs = std::filesystem;

namespace detail {
FileObserver fileObserver = nullptr;
}

void SetFileObserver(FileObserver observer) {
  detail::fileObserver = observer;
}

bool RemoveFolder(const fs::path& folder, std::error_code& ec) {
  const fs::file_status st = fs::symlink_status(folder, ec);
  if (ec || !fs::exists(st)) {
    ec.clear();
    return true;
  }
  // A link to a folder is removed, not what it names.
  if (!fs::is_directory(st)) return RemoveFile(folder, ec);
  for (const fs::path& name : FolderEntries(folder)) {
    const fs::path entry = folder / name;
    std::error_code kind;
    const bool ok = fs::is_directory(fs::symlink_status(entry, kind)) ? RemoveFolder(entry, ec)
                                                                      : RemoveFile(entry, ec);
    if (!ok) return false;
  }
  return RemoveEmptyFolder(folder, ec);
}

bool CopyFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
  File in = File::OpenForReading(from, ec);
  if (!in.IsOpen()) return false;
  std::uint64_t size = 0;
  bool regular = false;
  if (!in.Size(size, regular, ec)) return false;
  if (!regular) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  std::string bytes(static_cast<std::size_t>(size), '\0');
  std::size_t done = 0;
  while (done < bytes.size()) {
    const std::size_t n = in.ReadAt(bytes.data() + done, bytes.size() - done, done, ec);
    if (ec) return false;
    if (n == 0) break;
    done += n;
  }
  bytes.resize(done);
  if (!RemoveFile(to, ec)) return false;
  File out = File::CreateNew(to, ec);
  if (!out.IsOpen()) return false;
  if (!out.WriteAll({bytes}, ec)) {
    out.Close();
    std::error_code ignored;
    RemoveFile(to, ignored);
    return false;
  }
  // The copy keeps the file's permissions (best effort: some file systems
  // keep none).
  std::error_code ignored;
  fs::permissions(to, fs::status(from, ignored).permissions(), ignored);
  return true;
}

}  // namespace velmora::platform
