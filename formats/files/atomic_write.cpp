#include "formats/files/atomic_write.h"

#include <string>

#include "formats/error.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"

namespace velmora {

namespace fs = std::filesystem;

void WriteFileAtomically(const fs::path& targetIn, const std::vector<std::string_view>& pieces,
                         const AtomicWriteOptions& options) {
  auto fail = [&](const std::string& reason) {
    throw Error(std::string(options.failure) + " «" + PathText(options.shownAs.value_or(targetIn)) +
                "»: " + reason + std::string(options.failureEnd));
  };
  std::error_code ec;
  fs::path target = targetIn;
  // Write through a symbolic link to the file it names, as a plain write would.
  if (fs::is_symlink(fs::symlink_status(target, ec))) {
    const fs::path resolved = fs::weakly_canonical(target, ec);
    if (!ec) target = resolved;
  }
  const fs::file_status st = fs::status(target, ec);
  const bool exists = fs::exists(st);
  if (exists) {
    if (fs::is_directory(st)) fail("es una carpeta");
    if ((st.permissions() & fs::perms::owner_write) == fs::perms::none) {
      fail("el archivo es de solo lectura");
    }
  }
  const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
  if (!fs::is_directory(folder, ec)) fail("la carpeta «" + PathText(folder) + "» no existe");

  fs::path temp;
  fs::path prefix = ".";
  prefix += target.filename();
  prefix += ".velmora-";
  platform::File out = platform::File::CreateUnique(folder, prefix, temp, ec);
  if (!out.IsOpen()) fail(ReasonText(ec));
  auto abandon = [&] {
    out.Close();
    std::error_code ignored;
    platform::RemoveFile(temp, ignored);
    fail(ReasonText(ec));
  };
  if (!out.WriteAll(pieces, ec)) abandon();
  if (options.durable && !out.Flush(ec)) abandon();
  out.Close();
  // The new file gets the old one's permissions (best effort: some file
  // systems keep none).
  if (options.mode) {
    fs::permissions(temp, static_cast<fs::perms>(*options.mode), ec);
  } else if (exists) {
    fs::permissions(temp, st.permissions(), ec);
  }
  if (options.beforeReplace) options.beforeReplace();
  fault::Point("escrito el temporal");
  if (!platform::MoveOver(temp, target, options.durable, ec)) abandon();
  fault::Point("renombrado");
}

}  // namespace velmora
