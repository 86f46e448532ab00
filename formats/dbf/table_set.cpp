#include "formats/dbf/table_set.h"

#include <optional>
#include <system_error>

#include "formats/dbf/dbf_codec.h"
#include "formats/dbf/dbf_files.h"
#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/files/platform.h"
#include "formats/text/text.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

// Capitals a to z, without ".DBF": "proft.dbf" and "PROFT" are one table.
std::string KeyOf(std::string_view table) {
  std::string key = UpperAZ(table);
  if (key.size() >= 4 && key.compare(key.size() - 4, 4, ".DBF") == 0) key.resize(key.size() - 4);
  return key;
}

bool EndsWithDbf(std::string_view name) {
  return name.size() >= 4 && UpperAZ(name.substr(name.size() - 4)) == ".DBF";
}

// The file name a table is given: "PROFT" is PROFT.DBF, "proft.dbf" stays so.
std::string FileName(std::string_view table) {
  return EndsWithDbf(table) ? std::string(table) : std::string(table) + ".DBF";
}

// A table's name as given, without ".DBF" in any mix of capitals.
std::string Stem(std::string_view table) {
  return std::string(EndsWithDbf(table) ? table.substr(0, table.size() - 4) : table);
}

}  // namespace

namespace dbf {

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

namespace {
constexpr std::size_t kMaxSpare = std::size_t{64} << 20;
}

void HeldTables::Recycle(ByteBuffer&& buffer) {
  if (buffer.capacity() > spare_.capacity() && buffer.capacity() <= kMaxSpare)
    spare_ = std::move(buffer);
  buffer.release();
}

}  // namespace dbf

TableSet::TableSet(const fs::path& folder)
    : folder_(folder), held_(std::make_shared<dbf::HeldTables>()) {}

TableSet::~TableSet() = default;

Table TableSet::Open(std::string_view table, OpenMode mode) {
  return Table(File(table), mode, held_);
}

void TableSet::Create(std::string_view table, const std::vector<FieldDef>& fields) {
  const fs::path file = folder_ / FileName(table);
  const std::string header = Table::NewHeader(file, fields);
  auto held = held_->Get(file);
  if (held->open) throw Error("la tabla " + dbf::Quoted(file) + " está abierta");
  held->path = file;
  held->bytes.resize(0);
  held->bytes.append(header.data(), header.size());
  held->exists = held->changed = true;
}

void TableSet::Delete(std::string_view table) {
  const fs::path file = folder_ / (Stem(table) + ".DBF");
  auto held = held_->Get(file);
  if (held->open) throw Error("la tabla " + dbf::Quoted(held->path) + " está abierta");
  held->path = file;
  held->bytes.release();
  held->exists = false;
  held->changed = held->replaced = true;
}

fs::path TableSet::File(std::string_view table) const {
  if (auto held = held_->Find(table)) return held->path;
  return TableFile(folder_, table);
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
  // All tables are written first, then each is flushed, and only then put in
  // its place: a table in its place is whole even after a power cut, so that
  // it is either the journal's copy or what the run wrote, never half.
  std::vector<StagedFile> staged;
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
        platform::RemoveFile(file, ec);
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
      staged.emplace_back(held.path, std::vector<std::string_view>{held.bytes.view()}, options);
    }
  }
  for (StagedFile& file : staged) file.Flush();
  for (StagedFile& file : staged) file.PutInPlace();
  for (dbf::HeldTable* held : changed) held->changed = false;
  // The folder's changes on the disk when the commit returns.
  std::error_code ec;
  if (!changed.empty() && !platform::FlushFolder(folder_, ec))
    throw Error("no se pudo guardar la carpeta «" + PathText(folder_) + "»: " + ReasonText(ec));
}

std::vector<std::pair<fs::path, std::uint64_t>> TableSet::PendingWrites() const {
  std::vector<std::pair<fs::path, std::uint64_t>> writes;
  for (const auto& held : held_->tables) {
    if (!held->changed || !held->exists) continue;
    // The file Commit writes: the bytes, then the end-of-file mark.
    Fingerprint huella;
    huella.Add(held->bytes.view());
    huella.Add("\x1A");
    writes.emplace_back(held->path, huella.Value());
  }
  return writes;
}

}  // namespace velmora
