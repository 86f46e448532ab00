#pragma once
// What the crash tests share: a school's whole tree as bytes, a copy of it
// whose undo record points at the copy, the mend of the next run, and
// velmora-cli's runs over a school, with what tells two of them apart.
#include <ctime>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "faults/fault_support.h"
#include "tabulix/run_journal.h"

namespace velmora::testing::faults {

using Tree = std::map<std::string, std::string>;  // path under the root -> bytes

// Every file under `raiz`, hidden ones and the undo record's included. The
// journal names the result by its whole path, which is the root's own.
Tree TreeOf(const std::filesystem::path& raiz);

// A copy of a school's root, its undo record pointing at the copy's files.
void CopyTree(const std::filesystem::path& de, const std::filesystem::path& a);

// The file names that differ between two trees, for a failure's message.
std::string Differences(const Tree& a, const Tree& b);

// The folder as the next run leaves it, and what that run said.
struct MendOutcome {
  Repair::Kind tipo;
  Tree arbol;
};
// Takes the run lock of raiz/XTEMP (which mends it) and lets go.
MendOutcome Mend(const std::filesystem::path& raiz);

// A run through the desktop program's buttons over the school at `raiz`, its
// clock at `ahora`: the way to Tabulix over `documento` with `plantilla`, and
// the way back over ies.xml with "VES" into the school year `curso` (none:
// unchanged).
void ExportIn(const std::filesystem::path& raiz, const char* documento, const char* plantilla,
              std::time_t ahora);
void ImportIn(const std::filesystem::path& raiz, const std::string& curso, std::time_t ahora);

// An integer from the environment, or `porDefecto`.
int EnvNumber(const char* nombre, int porDefecto);

// velmora-cli's arguments for a run over the school at `raiz`: the way to
// Tabulix over `doc` with `plantilla`, the way back over ies.xml with "VES"
// into the school year `curso`, and the undo of the last run.
std::vector<std::string> ExportArgs(const std::filesystem::path& raiz, const char* doc,
                                    const char* plantilla);
std::vector<std::string> ImportArgs(const std::filesystem::path& raiz, const char* curso);
std::vector<std::string> UndoArgs(const std::filesystem::path& raiz);

// `args` with every path under `de` moved under `a`.
std::vector<std::string> MoveArgs(std::vector<std::string> args, const std::filesystem::path& de,
                                  const std::filesystem::path& a);

// velmora-cli run to its end from `carpeta`; its exit status.
int RunCli(const std::vector<std::string>& args, const std::filesystem::path& carpeta);

// The files a user sees: all but the undo record, which holds the run's time.
Tree VisibleOnly(Tree a);

// velmora-cli writes the time of the run into VELMORA.DBF and the result:
// two trees are the same run's when they differ only in the bytes where two
// runs a second apart differ (`hora`), widened to the digits around them.
using TimeMask = std::map<std::string, std::vector<bool>>;
TimeMask TimeMaskOf(const Tree& a, const Tree& b);
bool SameConversion(const Tree& a, const Tree& b, const TimeMask& m);

// A school with an earlier import (and its undo record), as velmora-cli runs it.
struct CliSchool {
  School escuela;
  TempFolder carpeta{"velmora-cli-muerte"};
  std::filesystem::path antes = carpeta.Path() / "antes";
  CliSchool();
  // The visible files after the runs (over `antes`), one after the other, on
  // a copy of `antes` named `nombre`.
  Tree After(const std::string& nombre, const std::vector<std::vector<std::string>>& corridas);
};

}  // namespace velmora::testing::faults
