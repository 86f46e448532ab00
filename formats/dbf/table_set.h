#pragma once
// The tables of one folder held in memory for a whole run, and written to
// their files once, at the end, in one short commit.
//
// While a TableSet is open on a thread, what that thread does to the tables
// of the set's folder stays in memory: Table::Create, DeleteTableFiles, a
// table written back when it is closed, and a table opened after it was
// created or written there. TableFile names the file a table will have. A
// table the set has not seen is read from its file, under its lock, as
// always. Tables of other folders, and other threads, are not affected.
//
// Commit first checks that no other program holds one of the changed tables
// open, and only then replaces them: each table through a temporary file in
// the folder that is renamed over it, the old files of a deleted table
// (.DBF in another mix of capitals, .MDX) removed. A set that is closed
// without a commit leaves every file as it was.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

  // Writes every table that changed, in the order they were first changed.
  // Errors: a table still open, a table held open by another program (before
  // any file is touched), a file that cannot be written (the tables already
  // replaced stay replaced: the caller's backup puts them back).
  void Commit();

  const std::filesystem::path& Folder() const { return folder_; }

 private:
  friend class dbf::HeldTables;
  std::filesystem::path folder_;
  std::unique_ptr<dbf::HeldTables> held_;
  TableSet* outer_;  // the set open before this one on the thread, if any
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

// The tables of a set. For(folder): those of the set open on this thread
// for that folder, or null.
class HeldTables {
 public:
  static HeldTables* For(const std::filesystem::path& folder);
  // The table of that name (a file name or a table name) when the set knows
  // it, else null.
  std::shared_ptr<HeldTable> Find(std::string_view table) const;
  // The table of that name, added (unknown, not changed) when new.
  std::shared_ptr<HeldTable> Get(const std::filesystem::path& file);

  std::vector<std::shared_ptr<HeldTable>> tables;
};

}  // namespace dbf

}  // namespace velmora
