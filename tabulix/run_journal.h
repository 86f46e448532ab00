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
//   lista               what the journal covers (journal_list.h): the tables,
//                       the files kept here, the result document, and the
//                       fingerprint of what the run writes in each file's
//                       place, sealed with its checksum. Written, through a
//                       temporary file and a rename, once every file is kept:
//                       a journal without it had not touched anything yet;
//                       written again with the fingerprints before the first
//                       file is replaced;
//   confirmada          "D <what the run was>" and "H <seconds>", sealed: the
//                       commit. Written through a temporary file and one
//                       rename after the last table and the result are in
//                       place.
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
//
// The folder may hold what Velmora did not put there. A journal or an undo
// record whose list is not sealed, names anything but the folder's tables
// and a result document, lacks a copy it names, or is itself a link, is
// refused with nothing touched, and left for a person to look at. A table
// or a result document that is a link is refused too, naming the link and
// where it leads, before anything is touched. A file that the mend of a
// killed run finds neither as it was nor as the run wrote it was changed
// since, by someone else: it stays as it is, and a copy of it is kept in
// .velmora-conservados.
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tabulix/journal_list.h"

namespace velmora {

class RunLock;
class TableSet;

inline constexpr const char* kJournalFolder = ".velmora-diario";
inline constexpr const char* kUndoFolder = ".velmora-deshacer";
// Where a mend keeps a copy of each file it found changed since a killed run.
inline constexpr const char* kKeptFolder = ".velmora-conservados";

// What a journal or an undo record says of its run.
struct ConversionRecord {
  std::vector<std::string> tablas;                 // the tables it replaces
  std::vector<std::string> archivos;               // the files kept, by name
  std::optional<std::filesystem::path> resultado;  // the result document it writes
  bool resultadoAnterior = false;                  // a result was there before, and is kept
  std::vector<WrittenFile> escritos;               // what the run writes, file by file
  bool confirmada = false;                         // the run went through
  std::string descripcion;                         // what it was (UTF-8), once confirmed
  std::time_t fecha = 0;                           // when it went through
  bool deshaciendo = false;                        // an undo of it has started
};

// What a journal or an undo record in `carpeta` holds; nothing when it holds
// no list (nothing was touched). Errors: one Velmora did not write, or that
// is damaged (see above), named.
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
  // Files changed since the killed run, left as they are: each with its copy.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> conservados;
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

  // The tables the commit of `tablas` is about to write: what it writes in
  // each file's place is recorded first, so that a mend tells a file the run
  // wrote from one changed since.
  void RecordWrites(const TableSet& tablas);

  // A result document the run is about to write with `bytes`: the one it
  // replaces, if any, is kept with the tables, so that undoing the run puts
  // it back (and removes the new one when there was none). Recorded by its
  // whole path. Errors: a result that is a link, named with where it leads.
  void BackUpResult(const std::filesystem::path& resultado, std::string_view bytes);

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
// Errors (a copy missing from the record, a table in use, a folder that
// cannot be written) leave the tables as they were, or (when a put-back fails
// half-way) the record marked, for the next run to finish. A mend finishing
// a killed undo (`mending`) leaves a file changed since as it is, with a copy
// kept: those come back, each with its copy.
std::vector<std::pair<std::filesystem::path, std::filesystem::path>> UndoConversion(
    const std::filesystem::path& folder, const ConversionRecord& registro, bool mending = false);

// The name an undo's write checks start with; the next holder of the lock
// removes those a killed undo left.
inline constexpr const char* kProbePrefix = ".velmora-prueba-";
// Removes them from `folder`.
void RemoveProbes(const std::filesystem::path& folder);

// The files of a table in a folder, in any mix of capitals (.DBF and .MDX).
std::vector<std::filesystem::path> TableFilesIn(const std::filesystem::path& folder,
                                                const std::string& tabla);

}  // namespace velmora
