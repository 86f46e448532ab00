#include "formats/files/file_bytes.h"

#include <algorithm>
#include <limits>

#include "formats/error.h"
#include "formats/files/platform.h"

namespace velmora {

namespace fs = std::filesystem;

std::string PathText(const fs::path& path) {
  const auto u8 = path.u8string();
  return std::string(u8.begin(), u8.end());
}

fs::path PathFromUtf8(std::string_view text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

std::string ReasonText(std::error_code ec) {
  using std::errc;
  if (ec == errc::permission_denied || ec == errc::operation_not_permitted) {
    return "permiso denegado";
  }
  if (ec == errc::no_such_file_or_directory) return "no existe";
  if (ec == errc::no_space_on_device) return "no queda espacio en el disco";
  if (ec == errc::read_only_file_system) return "el disco es de solo lectura";
  if (ec == errc::is_a_directory) return "es una carpeta";
  if (ec == errc::not_a_directory) return "una parte de la ruta no es una carpeta";
  if (ec == errc::filename_too_long) return "la ruta es demasiado larga";
  if (ec == errc::too_many_files_open) return "hay demasiados archivos abiertos";
  if (ec == platform::InUse()) return "el archivo está en uso por otro programa";
  if (ec == errc::device_or_resource_busy || ec == errc::text_file_busy) {
    return "el archivo está en uso";
  }
  if (ec == errc::io_error) return "error de lectura o escritura en el disco";
  if (ec == errc::file_too_large) return "el archivo supera el tamaño máximo permitido";
  return ec.message();
}

namespace {

// The file's bytes into `bytes` (a std::string or a ByteBuffer).
template <class Bytes>
void ReadInto(const fs::path& file, Bytes& bytes) {
  auto fail = [&](const std::string& reason) {
    throw Error("No se puede leer el archivo «" + PathText(file) + "»: " + reason);
  };
  std::error_code ec;
  if (fs::is_directory(file, ec)) fail("es una carpeta");
  const platform::File f = platform::File::OpenForReading(file, ec);
  if (!f.IsOpen()) fail(ReasonText(ec));
  // Read straight into the result, sized from the file's length when it is
  // known; a file that grows meanwhile is read to its end all the same.
  std::uint64_t size = 0;
  bool regular = true;
  if (f.Size(size, regular, ec) && size > 0 && size < std::numeric_limits<std::size_t>::max() / 2)
    bytes.resize(static_cast<std::size_t>(size));
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(done + std::max<std::size_t>(done, 1 << 12));
    const std::size_t n = f.ReadAt(bytes.data() + done, bytes.size() - done, done, ec);
    if (ec) fail(ReasonText(ec));
    if (n == 0) break;
    done += n;
  }
  bytes.resize(done);
}

}  // namespace

std::string ReadFileBytes(const fs::path& file) {
  std::string bytes;
  ReadInto(file, bytes);
  return bytes;
}

ByteBuffer ReadFileBuffer(const fs::path& file) {
  ByteBuffer bytes;
  ReadInto(file, bytes);
  return bytes;
}

void WritesBeyondSizeLimitFail() {
  platform::WritesBeyondSizeLimitFail();
}

}  // namespace velmora
