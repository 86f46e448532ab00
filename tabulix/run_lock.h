#pragma once
// One run at a time in a working folder. A run (either direction, or an undo)
// takes the folder's run lock before its first check and holds it until after
// its last write: the lock file .velmora-bloqueo in the folder, locked as
// other programs see it (flock and a record lock on POSIX, so that Tabulix
// under Wine sees it too; LockFileEx on Windows). A second run stops at once,
// before touching anything. The lock goes with the process, however it ends
// (the file stays, unlocked, after a killed run, and goes with the next), so
// the holder of the lock knows that any journal it finds is hot: it mends
// the folder first (see run_journal.h).
#include <filesystem>
#include <string>

#include "formats/files/platform.h"
#include "tabulix/run_journal.h"

namespace velmora {

inline constexpr const char* kLockFile = ".velmora-bloqueo";

class RunLock {
 public:
  // Takes the lock, then mends what a killed run left. Errors: a folder that
  // is missing or cannot be written, another run working in it, a journal
  // that cannot be put back (a table held open by another program).
  explicit RunLock(const std::filesystem::path& folder);
  ~RunLock();  // lets go, and removes the lock file
  RunLock(const RunLock&) = delete;
  RunLock& operator=(const RunLock&) = delete;

  const std::filesystem::path& Folder() const { return folder_; }
  // What was mended before the run, if anything.
  const Repair& Mended() const { return reparado_; }
  // Its notice for the report; empty when nothing was mended.
  std::string Notice() const { return reparado_.Notice(); }

 private:
  std::filesystem::path folder_;
  platform::File file_;
  Repair reparado_;
};

// What the user is told when another run holds the folder.
std::string RunInProgressMessage(const std::filesystem::path& folder);

// An error's message followed by what the mend before it did (its notice),
// so that a run that stops after mending does not seem to have left the
// folder untouched.
std::string WithMendNotice(const std::string& error, const std::string& notice);

}  // namespace velmora
