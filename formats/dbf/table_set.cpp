#include "formats/dbf/table_set.h"

#include <optional>
#include <system_error>

#include "formats/dbf/dbf_codec.h"
#include "formats/dbf/dbf_files.h"
#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"
#include "formats/text/text.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

thread_local TableSet* openSets = nullptr;

// A folder as two spellings of it compare: "x/XTEMP/" and "x/./XTEMP" are one.
fs::path Normal(const fs::path& folder) {
  fs::path normal = folder.lexically_normal();
  if (!normal.has_filename() && normal.has_parent_path() && normal != normal.root_path())
    normal = normal.parent_path();
  return normal.empty() ? fs::path(".") : normal;
}

// Capitals a to z, without ".DBF": "proft.dbf" and "PROFT" are one table.
std::string KeyOf(std::string_view table) {
  std::string key = UpperAZ(table);
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, ".DBF") == 0) key.resize(key.size() - 4);
  return key;
}

}  // namespace

namespace dbf {

HeldTables* HeldTables::For(const fs::path& folder) {
  if (openSets == nullptr) return nullptr;
  const fs::path normal = Normal(folder);
  for (TableSet* set = openSets; set != nullptr; set = set->outer_)
    if (Normal(set->folder_) == normal) return set->held_.get();
  return nullptr;
}

std::shared_ptr<HeldTable> HeldTables::Find(std::string_view table) const {
  const std::string key = KeyOf(table);
  for (const auto& held : tables)
    if (held->key == key) return held;
  return nullptr;
}

std::shared_ptr<HeldTable> HeldTables::Get(const fs::path& file) {
  if (auto held = Find(PathText(file.filename()))) return held;
  auto held = std::make_shared<HeldTable>();
  held->key = KeyOf(PathText(file.filename()));
  held->path = file;
  tables.push_back(held);
  return held;
}

}  // namespace dbf

TableSet::TableSet(const fs::path& folder)
    : folder_(folder), held_(std::make_unique<dbf::HeldTables>()), outer_(openSets) {
  openSets = this;
}

TableSet::~TableSet() {
  // Sets close in the reverse order of their opening, as scopes do.
  if (openSets == this) openSets = outer_;
}

void TableSet::Commit() {
  std::vector<dbf::HeldTable*> changed;
  for (const auto& held : held_->tables) {
    if (!held->changed) continue;
    if (held->open) throw Error("la tabla " + dbf::Quoted(held->path) + " sigue abierta");
    changed.push_back(held.get());
  }
  // Every lock is checked before the first file is touched.
  std::vector<std::vector<fs::path>> old(changed.size());
  for (std::size_t i = 0; i < changed.size(); ++i) {
    old[i] = platform::FilesOfTable(folder_, changed[i]->key).All();
    for (const fs::path& file : old[i])
      if (IsTableInUse(file))
        throw Error("la tabla " + dbf::Quoted(file) + " está en uso por otro programa");
  }
  for (std::size_t i = 0; i < changed.size(); ++i) {
    dbf::HeldTable& held = *changed[i];
    // A table deleted in the run loses its old files (an index, another
    // spelling of its name) and starts with fresh permissions; any other
    // keeps those of the file it replaces.
    std::optional<unsigned> mode;
    if (held.replaced) {
      mode = 0644;
      std::error_code ec;
      for (const fs::path& file : old[i]) {
        if (held.exists && file.filename() == held.path.filename()) continue;
        fs::remove(file, ec);
        fault::Point("borrado un archivo de tabla");
      }
    }
    if (held.exists) {
      AtomicWriteOptions options = dbf::TableWrite();
      options.mode = mode;
      // The end-of-file mark joins the bytes for the write, so that the file
      // goes out in one call on every system (Windows has no gather write
      // for ordinary files), and leaves them after it.
      held.bytes.append("\x1A", 1);
      struct MarkOff {
        ByteBuffer& bytes;
        ~MarkOff() { bytes.resize(bytes.size() - 1); }
      } markOff{held.bytes};
      WriteFileAtomically(held.path, held.bytes.view(), options);
    }
    held.changed = false;
  }
}

}  // namespace velmora
