#pragma once
// What the fault tests share: a school in a temporary folder with the tables
// and the result of an earlier run, snapshots of a folder, the rule that every
// file is either as it was or completely replaced, another program holding a
// table open, and a run in a child process under limits a test process
// cannot take on itself (a file-size limit, another user).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/fake_dialogs.h"
#include "tests/support/file_contents.h"
#include "tests/support/temp_folder.h"
#include "ui/main_window_state.h"

namespace velmora::testing::faults {

using FileBytesMap = std::map<std::string, std::string>;  // file name -> bytes

// The regular files of a folder (not its subfolders) with their bytes.
FileBytesMap FolderSnapshot(const std::filesystem::path& carpeta);

// The same for the whole tree under `carpeta`, hidden folders included, by
// path under it.
FileBytesMap TreeSnapshot(const std::filesystem::path& carpeta);

// Every file of `antes` is still there, and is either byte for byte as it was
// or a complete file of its kind (a table that opens and reads through, and
// that has rows if it had them; a document that loads); no temporary file is
// left beside them. Each file that changed is named in `cambiados`.
void ExpectUntouchedOrComplete(const FileBytesMap& antes, const std::filesystem::path& carpeta,
                               std::vector<std::string>* cambiados = nullptr);

// The synthetic school (scale 1, seed 1: templates "MAT" and "VES") in a
// temporary folder, with the tables of an earlier run (template "VES") in its
// working folder, a stand-in SOLUC, and the result document of an earlier
// Tabulix to ITACA run beside the document; and another school (seed 2), the
// document of a new run, whose every table differs from the earlier run's.
// Made once, copied for each test.
class School {
 public:
  School();
  ~School();
  School(const School&) = delete;
  School& operator=(const School&) = delete;

  std::filesystem::path Root() const { return raiz_.Path(); }
  std::filesystem::path Xtemp() const { return raiz_ / "XTEMP"; }
  std::filesystem::path Document() const { return raiz_ / "ies.xml"; }
  std::filesystem::path OtherDocument() const { return raiz_ / "otro.xml"; }
  std::filesystem::path Result() const;
  std::filesystem::path TablePath(const std::string& nombre) const;

 private:
  TempFolder raiz_{"velmora-faults"};
};

// Dialogs that answer a run like a user: the document, then the template
// chooser on `plantilla`, "No" to both questions (only the chosen template;
// keep idle groups and teachers), the school year unchanged.
void Prepare(FakeDialogs& dialogos, const std::filesystem::path& documento,
             const std::string& plantilla = "MAT");

MainWindowState StateOf(const School& escuela);

// A whole run answered as above: the way to Tabulix over the school's other
// document, or the way back over its own document with the template "VES".
// Returns the run's result code; a run that stops throws.
int RunExport(const School& escuela);
int RunImport(const School& escuela);

// How another program holds a table: a whole-file lock (flock), shared or
// exclusive, or a lock on the byte range where dBASE engines mark a table
// opened for exclusive use (a POSIX record lock: how a Windows program's
// LockFileEx under Wine appears to Linux).
enum class LockKind { Shared, Exclusive, DbaseRange };

// Another program (Tabulix, for instance) holding a file open with a lock,
// from a child process, until destroyed.
class OtherProgram {
 public:
  OtherProgram(const std::filesystem::path& file, LockKind cerrojo);
  ~OtherProgram();
  OtherProgram(const OtherProgram&) = delete;
  OtherProgram& operator=(const OtherProgram&) = delete;

 private:
  int pid_ = -1;
  int liberar_ = -1;  // the child holds the lock until this pipe closes
};

// How a run in a child process ended: the error's message, or nothing when
// it went through; `terminado` is false when the child died (a signal).
struct ChildEnd {
  bool terminado = false;
  std::optional<std::string> error;
};

// Runs `correr` in a child process after `preparar` (which sets limits or
// drops privileges there). The child's velmora::Error is handed back.
ChildEnd InChild(const std::function<void()>& preparar, const std::function<void()>& correr);

// Ends this process at once, as a power cut would: SIGKILL on POSIX,
// TerminateProcess on Windows. Nothing runs after it.
[[noreturn]] void DieNow();

// Runs this test program again with the environment variable `variable` set
// to `valor`, and waits for it; true when it died through DieNow.
bool DiesInAnotherProcess(const char* variable, const std::string& valor);

// For `preparar`: a limit on the size of every file the child writes, with
// SIGXFSZ ignored, so that a write beyond it fails with EFBIG.
void LimitFileSize(long bytes);

// For `preparar`: what closes `carpeta` to the child. Root may write
// anywhere, so as root the child runs as the user "nobody", to whom a folder
// that root owns (mode 0755) is closed; as another user, the folder loses its
// write permission. Nothing when neither can work (root that may not change
// user, as in some containers): the test is then skipped.
std::optional<std::function<void()>> WithoutWriteAccessTo(const std::filesystem::path& carpeta);

}  // namespace velmora::testing::faults
