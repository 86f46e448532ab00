/*
 * Replaces a file by writing its bytes to a hidden, uniquely named temporary in the target's
 * folder and renaming that over the target. A StagedFile owns the temporary from construction
 * until PutInPlace; Flush may come between the two. WriteFileAtomically runs these steps in order,
 * flushing only when the options are durable. A failed or finished step clears temp_, so the
 * destructor removes only a temporary left unplaced.
 */
#include "formats/files/atomic_write.h"

#include <string>

#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

std::string FailureText(const AtomicWriteOptions& options, const fs::path& target,
                        const std::string& reason) {
  // With the defaults this gives "No se puede escribir en «PROFT.DBF»: reason", since failureEnd
  // is empty.
  return std::string(options.failure) + " «" + PathText(options.shownAs.value_or(target)) +
         "»: " + reason + std::string(options.failureEnd);
}

}  // namespace

StagedFile::StagedFile(const fs::path& targetIn, const std::vector<std::string_view>& pieces,
                       const AtomicWriteOptions& options)
    : target_(targetIn), options_(options) {
  auto fail = [&](const std::string& reason) {
    throw Error(FailureText(options_, targetIn, reason));
  };
  std::error_code ec;
  // Write through a symbolic link to the file it names, as a plain write would.
  if (fs::is_symlink(fs::symlink_status(target_, ec))) {
    // If resolving fails, target_ stays the link itself, and the rename replaces the link.
    const fs::path resolved = fs::weakly_canonical(target_, ec);
    if (!ec) target_ = resolved;
  }
  const fs::file_status st = fs::status(target_, ec);
  const bool exists = fs::exists(st);
  if (exists) {
    if (fs::is_directory(st)) fail("es una carpeta");
    // Only the owner's write bit is checked.
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
      fail("el archivo es de solo lectura");
    }
  }
  // A bare name such as "PROFT.DBF" has an empty parent, so the temporary goes in the current
  // folder.
  const fs::path folder = target_.parent_path().empty() ? fs::path(".") : target_.parent_path();
  if (!fs::is_directory(folder, ec)) fail("la carpeta «" + PathText(folder) + "» no existe");

  // For PROFT.DBF the temporary's name begins ".PROFT.DBF.velmora-".
  fs::path prefix = ".";
  prefix += target_.filename();
  prefix += ".velmora-";
  platform::File out = platform::File::CreateUnique(folder, prefix, temp_, ec);
  if (!out.IsOpen()) fail(ReasonText(ec));
  if (!out.WriteAll(pieces, ec)) {
    out.Close();
    Fail(ReasonText(ec));
  }
  out.Close();
  // The new file gets the old one's permissions (best effort: some file
  // systems keep none).
  if (options_.mode) {
    fs::permissions(temp_, static_cast<fs::perms>(*options_.mode), ec);
  } else if (exists) {
    fs::permissions(temp_, st.permissions(), ec);
  }
}

StagedFile::StagedFile(StagedFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_(std::move(other.temp_)),
      options_(std::move(other.options_)) {
  // The moved-from object must not remove the temporary it no longer owns.
  other.temp_.clear();
}

StagedFile::~StagedFile() {
  if (temp_.empty()) return;
  std::error_code ignored;
  platform::RemoveFile(temp_, ignored);
}

void StagedFile::Fail(const std::string& reason) {
  std::error_code ignored;
  platform::RemoveFile(temp_, ignored);
  temp_.clear();
  throw Error(FailureText(options_, target_, reason));
}

void StagedFile::Flush() {
  std::error_code ec;
  if (!platform::FlushFile(temp_, ec)) Fail(ReasonText(ec));
}

void StagedFile::PutInPlace() {
  // A throw here leaves the temporary to the destructor.
  if (options_.beforeReplace) options_.beforeReplace();
  fault::Point("escrito el temporal");
  std::error_code ec;
  if (!platform::MoveOver(temp_, target_, options_.durable, ec)) Fail(ReasonText(ec));
  // The temporary now carries the target's name, so the destructor must leave it.
  temp_.clear();
  fault::Point("renombrado");
}

void WriteFileAtomically(const fs::path& target, const std::vector<std::string_view>& pieces,
                         const AtomicWriteOptions& options) {
  StagedFile staged(target, pieces, options);
  if (options.durable) staged.Flush();
  staged.PutInPlace();
}

}  // namespace velmora
