/*
 * Opens dBASE tables under an operating-system lock, reads a locked table whole into memory, finds
 * a table's file in a folder, and deletes a table with its index files. LockedFile opens through
 * platform::File::OpenLocked and turns each failure into an Error naming the table. ReadAll works
 * on that open file and records the permission bits that Mode returns. TableFile and
 * DeleteTableFiles reduce the table name to its stem and rely on platform::FilesOfTable for the
 * file names actually present.
 */
#include "formats/dbf/dbf_files.h"

#include <cstring>

#include "formats/dbf/dbf_codec.h"
#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"
#include "formats/text/ascii_case.h"

namespace velmora {

namespace {

// The suffix is compared in ASCII upper case, so "proft.dbf" matches.
bool EndsWithDbf(std::string_view name) {
  return name.size() >= 4 && UpperAZ(name.substr(name.size() - 4)) == ".DBF";
}

// For example, "PROFT.dbf" gives "PROFT", and "PROFT" stays as it is.
std::string TableStem(std::string_view table) {
  return std::string(EndsWithDbf(table) ? table.substr(0, table.size() - 4) : table);
}

}  // namespace

namespace dbf {

LockedFile::LockedFile(const std::filesystem::path& file, bool exclusive) {
  std::error_code ec;
  file_ = platform::File::OpenLocked(file, exclusive, ec);
  if (file_.IsOpen()) return;
  // The lock conflict is checked first. Then either kind of missing path counts as a missing
  // table, and anything else gives the system's reason.
  if (ec == platform::InUse())
    throw Error("la tabla " + Quoted(file) + " está en uso por otro programa");
  if (ec == std::errc::no_such_file_or_directory || ec == std::errc::not_a_directory)
    throw Error("no existe la tabla " + Quoted(file));
  throw Error("no se puede abrir la tabla " + Quoted(file) + ": " + ReasonText(ec));
}

void LockedFile::Release() {
  file_.Close();  // closing releases the lock
}

ByteBuffer LockedFile::ReadAll(const std::filesystem::path& file, ByteBuffer* spare) {
  auto fail = [&](std::error_code ec) {
    throw Error("no se puede leer la tabla " + Quoted(file) + ": " + ReasonText(ec));
  };
  std::error_code ec;
  std::uint64_t size = 0;
  bool regular = true;
  if (!file_.Size(size, regular, ec)) fail(ec);
  if (!regular) throw Error("la tabla " + Quoted(file) + " no es un archivo");
  // Only the twelve mode bits are kept. If status fails, the mode falls back to the same 0644 as
  // the default.
  mode_ = static_cast<unsigned>(std::filesystem::status(file, ec).permissions()) & 07777;
  if (ec) mode_ = 0644;
  // The size the file has now: we hold its lock, and bytes that another
  // program might add beyond it belong to no record the header announces.
  ByteBuffer content;
  // The spare buffer is taken only when its capacity already holds the file, so the resize does
  // not reallocate. Otherwise it is left untouched.
  if (spare != nullptr && spare->capacity() >= size) content = std::move(*spare);
  content.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  while (done < content.size()) {
    const std::size_t n = file_.ReadAt(content.data() + done, content.size() - done, done, ec);
    if (ec) fail(ec);
    // A read of zero bytes with no error means the file ended early. The resize below cuts the
    // buffer to what was read, so ParseHeader sees the real length.
    if (n == 0) break;  // shorter than it said
    done += n;
  }
  content.resize(done);
  return content;
}

AtomicWriteOptions TableWrite() {
  AtomicWriteOptions options;
  options.durable = false;
  options.failure = "no se pudo guardar la tabla";
  return options;
}

}  // namespace dbf

// The upper-case STEM.DBF is tried first, then the first file FilesOfTable returns. When neither
// exists, the upper-case name is returned anyway.
std::filesystem::path TableFile(const std::filesystem::path& folder, std::string_view table) {
  const std::string name = TableStem(table) + ".DBF";
  std::error_code ec;
  if (std::filesystem::exists(folder / name, ec)) return folder / name;
  const auto found = platform::FilesOfTable(folder, TableStem(table)).data;
  return found.empty() ? folder / name : found.front();
}

void DeleteTableFiles(const std::filesystem::path& folder, std::string_view table) {
  const std::string stem = TableStem(table);
  // Every table file is checked for use before any file is removed, so a busy table leaves all its
  // files in place.
  const auto [tables, indexes] = platform::FilesOfTable(folder, stem);
  // Removing a table under a program that has it open would pull its data
  // away unseen: say so instead.
  for (const auto& file : tables)
    if (IsTableInUse(file))
      throw Error("la tabla " + dbf::Quoted(file) + " está en uso por otro programa");
  std::error_code ec;
  // Tables go first, then indexes. Removal carries on past a file that cannot be removed.
  for (const auto& file : tables) platform::RemoveFile(file, ec);
  for (const auto& file : indexes) platform::RemoveFile(file, ec);
}

bool IsTableInUse(const std::filesystem::path& file) {
  return platform::HeldByAnotherProgram(file);
}

}  // namespace velmora
