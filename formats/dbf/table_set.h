#pragma once
// The tables of one folder held in memory for a whole run, and written to
// their files once, at the end, in one short commit.
//
// A run opens, creates and deletes its tables through its set, and only
// what goes through the set stays in memory:
//
//   TableSet tablas(xtemp);
//   tablas.Delete("PROFT");
//   tablas.Create("PROFT", campos);
//   Table proft = tablas.Open("PROFT", OpenMode::Exclusive);
//   ...
//   proft.Close();
//   tablas.Commit();
//
// A table the set has not created, deleted or written yet is read from its
// file, under its lock, as Table reads it; written back when it is closed, it
// stays in the set from then on. A Table opened by its path, Table::Create,
// TableFile and DeleteTableFiles work on the files, set or no set.
//
// Commit first checks that no other program holds one of the changed tables
// open, and only then replaces them: each table through a temporary file in
// the folder that is renamed over it, the old files of a deleted table
// (.DBF in another mix of capitals, .MDX) removed; then every new table and
// the folder are flushed to the disk, all together. A set that is closed
// without a commit leaves every file as it was.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "formats/dbf/dbf_table.h"
#include "formats/files/byte_buffer.h"

namespace velmora {

namespace dbf {
class HeldTables;
}

class TableSet {
 public:
  explicit TableSet(const std::filesystem::path& folder);
  ~TableSet();  // the changes not committed are dropped
  TableSet(const TableSet&) = delete;
  TableSet& operator=(const TableSet&) = delete;

  // Opens a table of the folder, named "PROFT" or by its file name
  // ("proft.dbf"): the set's bytes when it created, deleted or wrote it, else
  // its file (File). Errors: those of Table's constructor, and a table the set
  // has lent already ("está abierta").
  Table Open(std::string_view table, OpenMode mode);
  // Creates an empty table with exactly these fields, in this order, in place
  // of the set's table of that name: "PROFT" gives PROFT.DBF, a file name
  // keeps its spelling. Errors: Table::Create's, and the table is open.
  void Create(std::string_view table, const std::vector<FieldDef>& fields);
  // Deletes a table: gone from the set now, and its files (.DBF and .MDX, in
  // any mix of capitals) from the folder at the commit.
  void Delete(std::string_view table);
  // The file a table has, or will have at the commit: the set's for a table
  // it knows, else TableFile's.
  std::filesystem::path File(std::string_view table) const;

  // Writes every table that changed, in the order they were first changed,
  // then flushes each, and the folder, to the disk. Errors: a table still open, a table held open
  // by another program (before any file is touched), a file that cannot be written (the tables
  // already replaced stay replaced: the caller's backup puts them back).
  void Commit();

  // The files the commit writes, each with the fingerprint (XXH3) of the
  // bytes it writes there: what a journal records before the first file is
  // replaced.
  std::vector<std::pair<std::filesystem::path, std::uint64_t>> PendingWrites() const;

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  std::filesystem::path folder_;
  // Shared with the tables it lends, which give their bytes back to it.
  std::shared_ptr<dbf::HeldTables> held_;
};

namespace dbf {

// A table as the set keeps it; used by the table engine.
struct HeldTable {
  std::string key;             // the table's name in capitals, without ".DBF"
  std::filesystem::path path;  // the file it will have
  ByteBuffer bytes;            // the whole file but its end mark: header and records
  bool exists = false;         // false: deleted, or not known
  bool open = false;           // a Table holds the bytes now
  bool changed = false;        // to be written (or removed) by the commit
  bool replaced = false;       // its old files go: it was deleted in the run
};

// The tables of a set.
class HeldTables {
 public:
  // The table of that name (a file name or a table name) when the set knows
  // it, else null.
  std::shared_ptr<HeldTable> Find(std::string_view table) const;
  // The table of that name, added (unknown, not changed) when new.
  std::shared_ptr<HeldTable> Get(const std::filesystem::path& file);

  // Keeps a buffer that a table read from its file no longer needs for the
  // next table read so, which reads into it when it is large enough: its
  // memory is kept rather than given back and asked for again (on some
  // systems each new page costs a fault). One buffer is kept, the largest,
  // up to a bound.
  void Recycle(ByteBuffer&& buffer);
  // The kept buffer, for LockedFile::ReadAll.
  ByteBuffer& Spare() { return spare_; }

  std::vector<std::shared_ptr<HeldTable>> tables;

 private:
  ByteBuffer spare_;
};

}  // namespace dbf

}  // namespace velmora
