#pragma once
// The one way Velmora replaces a file: the result document, the settings
// file, the report and every table.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// How a file is replaced.
struct AtomicWriteOptions {
  // The new file and its name are on the disk when the call returns. The
  // result document and the settings file need it; a run's tables skip it
  // here, and are flushed all together once all are written
  // (TableSet::Commit).
  bool durable = true;
  // The new file's permission bits; by default those of the file it
  // replaces, or those any new file gets.
  std::optional<unsigned> mode;
  // Called just before the new file takes the old one's place: a file held
  // open cannot be replaced on every system, so a lock on it goes here.
  std::function<void()> beforeReplace;
  // How a failure's message begins, before the file's name.
  std::string_view failure = "No se puede escribir en";
  // The name the failure's message shows, when it is not the target's (a
  // file of the program's own is shown as the folder the user chose), and
  // what follows the reason.
  std::optional<std::filesystem::path> shownAs;
  std::string_view failureEnd;
};

// Writes the pieces, one after the other, to a temporary file in the
// target's folder and renames it over the target, so that the target is
// either the old file or the new one, never half of one. A symbolic link is
// written through to the file it names. A read-only target is refused (as
// Windows refuses it). A failure is an Error, "<failure> «file»: why"; the
// target stays as it was and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& target,
                         const std::vector<std::string_view>& pieces,
                         const AtomicWriteOptions& options = {});

// A file written beside its target and not yet in its place: the first half
// of WriteFileAtomically, for files that are all written, then all flushed,
// then all put in place (a run's tables). Not put in place, its temporary
// file goes when it is destroyed.
class StagedFile {
 public:
  StagedFile(const std::filesystem::path& target, const std::vector<std::string_view>& pieces,
             const AtomicWriteOptions& options);
  ~StagedFile();
  StagedFile(StagedFile&& other) noexcept;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;
  StagedFile& operator=(StagedFile&&) = delete;

  // Its bytes on the disk, before it takes the target's place: once in its
  // place, the target is whole after a power cut too.
  void Flush();
  // Renames it over the target (through to the disk when `options.durable`).
  void PutInPlace();

 private:
  [[noreturn]] void Fail(const std::string& reason);

  std::filesystem::path target_;
  std::filesystem::path temp_;
  AtomicWriteOptions options_;
};

inline void WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes,
                                const AtomicWriteOptions& options = {}) {
  WriteFileAtomically(target, std::vector<std::string_view>{bytes}, options);
}

}  // namespace velmora
