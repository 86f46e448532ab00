#pragma once
// Whole-run safety: a rollback journal in the working folder, as SQLite keeps
// one, for everything a run replaces (its tables, the result document and the
// undo record), so that a run killed at any instant comes back as exactly
// before or exactly after it.
//
// The journal is the folder .velmora-diario, made under the run lock (see
// run_lock.h) before the first table is touched:
//   <table files>       a second name (hard link; a copy where the file system
//                       has none) of each file the run's tables have, under
//                       its own name: the bytes as they were before the run;
//   resultado-anterior  the same for the result document it replaces;
//   lista               what the journal covers, one line each: "T PROFT" a
//                       table, "F proft.dbf" a file kept here, "R <path>" the
//                       result document (UTF-8). Written, through a temporary
//                       file and a rename, once every file is kept: a journal
//                       without it had not touched anything yet;
//   confirmada          "D <what the run was>" and "H <seconds>": the commit.
//                       Written through a temporary file and one rename after
//                       the last table and the result are in place.
// Before "confirmada" exists the run is undone from the journal (rolled back);
// once it does, the run is over: the last run's undo record goes, and the
// journal takes its name (.velmora-deshacer), which keeps it for undo (undo.h).
//
// Putting a file back links it to a temporary name and renames that over the
// file, so the journal's own copy stays until the very end and a put-back cut
// short can simply be done again. The undo of a run is the same put-back from
// its undo record, marked by "deshaciendo" in the record until it is over.
//
// Which journal is hot is decided by the run lock alone: a journal the next
// run finds under its own lock belongs to a run that is gone.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace velmora {

class RunLock;

inline constexpr const char* kJournalFolder = ".velmora-diario";
inline constexpr const char* kUndoFolder = ".velmora-deshacer";

// What a journal or an undo record says of its run.
struct ConversionRecord {
  std::vector<std::string> tablas;                 // the tables it replaces
  std::vector<std::string> archivos;               // the files kept, by name
  std::optional<std::filesystem::path> resultado;  // the result document it writes
  bool resultadoAnterior = false;                  // a result was there before, and is kept
  bool confirmada = false;                         // the run went through
  std::string descripcion;                         // what it was (UTF-8), once confirmed
  std::time_t fecha = 0;                           // when it went through
  bool deshaciendo = false;                        // an undo of it has started
};

// What a journal or an undo record in `carpeta` holds; nothing when it holds
// no list (nothing was touched).
std::optional<ConversionRecord> ReadConversionRecord(const std::filesystem::path& carpeta);

// What the run lock's holder found and mended, before anything else.
struct Repair {
  enum class Kind {
    kNothing,       // nothing to mend
    kBefore,        // a killed run, put back as before it
    kAfter,         // a killed run that had committed, finished as after it
    kUndoFinished,  // a killed undo, finished
  };
  Kind tipo = Kind::kNothing;
  ConversionRecord registro;  // the run concerned
  // The notice for the report (without "Aviso: "); empty when nothing was mended.
  std::string Notice() const;
};

// Mends what a killed run or undo left in `folder`. Only for the holder of
// the folder's run lock. Errors (a table held by another program) leave the
// journal for the next run.
Repair MendFolder(const std::filesystem::path& folder);

// The journal of one run. Errors (a folder that cannot be written) are raised
// before any table is touched.
class RunJournal {
 public:
  RunJournal(const RunLock& lock, const std::vector<std::string>& tablas);
  ~RunJournal();  // not confirmed: every file comes back as it was
  RunJournal(const RunJournal&) = delete;
  RunJournal& operator=(const RunJournal&) = delete;

  // A result document the run is about to write: the one it replaces, if
  // any, is kept with the tables, so that undoing the run puts it back (and
  // removes the new one when there was none).
  void BackUpResult(const std::filesystem::path& resultado);

  // The run went through: commits, and keeps the journal as the undo record
  // in place of the last run's, with what the run was (UTF-8) and when.
  void Confirm(const std::string& descripcion = "", std::time_t fecha = std::time(nullptr));

 private:
  void WriteList() const;

  std::filesystem::path folder_;
  std::filesystem::path diario_;
  ConversionRecord registro_;
  bool confirmado_ = false;
};

// Undoes the run of the undo record in `folder`: marks it, puts back every
// file it keeps, then removes it. Only for the holder of the run lock.
// Errors (a table in use, a folder that cannot be written) leave the tables
// as they were, or (when a put-back fails half-way) the record marked, for
// the next run to finish.
void UndoConversion(const std::filesystem::path& folder, const ConversionRecord& registro);

// The files of a table in a folder, in any mix of capitals (.DBF and .MDX).
std::vector<std::filesystem::path> TableFilesIn(const std::filesystem::path& folder,
                                                const std::string& tabla);

}  // namespace velmora
