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

FileState InspectFile(const fs::path& file, std::string& why) {
  using std::errc;
  std::error_code ec;
  const fs::file_status entry = fs::symlink_status(file, ec);
  if (entry.type() == fs::file_type::not_found || ec == errc::no_such_file_or_directory ||
      ec == errc::not_a_directory || file.empty()) {
    return FileState::Missing;
  }
  if (ec) {
    why = ReasonText(ec);
    return FileState::Unreadable;
  }
  const fs::file_status target = fs::status(file, ec);
  if (ec == errc::too_many_symbolic_link_levels) {
    why = "es un enlace simbólico que forma un bucle (lleva otra vez a sí mismo)";
  } else if (target.type() == fs::file_type::not_found) {
    why = "es un enlace simbólico a un archivo que no existe";
  } else if (ec) {
    why = ReasonText(ec);
  } else {
    switch (target.type()) {
      case fs::file_type::regular:
        return FileState::Plain;
      case fs::file_type::directory:
        why = "es una carpeta, no un archivo";
        break;
      case fs::file_type::fifo:
        why = "es una tubería (FIFO), no un archivo";
        break;
      case fs::file_type::character:
      case fs::file_type::block:
        why = "es un dispositivo, no un archivo";
        break;
      case fs::file_type::socket:
        why = "es un socket, no un archivo";
        break;
      default:
        why = "no es un archivo normal";
        break;
    }
  }
  return FileState::Unreadable;
}

namespace {

// The file's bytes into `bytes` (a std::string or a ByteBuffer), and into
// `fingerprint`, when given, as they arrive.
template <class Bytes>
void ReadInto(const fs::path& file, Bytes& bytes, Fingerprint* fingerprint) {
  auto fail = [&](const std::string& reason) {
    throw Error("No se puede leer el archivo «" + PathText(file) + "»: " + reason);
  };
  std::string why;
  if (InspectFile(file, why) == FileState::Unreadable) fail(why);
  std::error_code ec;
  const platform::File f = platform::File::OpenForReading(file, ec);
  if (!f.IsOpen()) fail(ReasonText(ec));
  // Read straight into the result, sized from the file's length when it is
  // known, with one byte to spare: a read that stops short of it at that
  // length is the end, with no second call to be told so. A file that grows
  // meanwhile fills the spare byte and is read to its end all the same. What
  // took the file's place since it was looked at is not read either.
  std::uint64_t size = 0;
  bool regular = true;
  if (f.Size(size, regular, ec) && !regular) fail("no es un archivo normal");
  const bool known = !ec && size > 0 && size < std::numeric_limits<std::size_t>::max() / 2;
  if (known) bytes.resize(static_cast<std::size_t>(size) + 1);
  ec.clear();
  std::size_t done = 0;
  for (;;) {
    if (done == bytes.size()) bytes.resize(done + std::max<std::size_t>(done, 1 << 12));
    const std::size_t asked = bytes.size() - done;
    const std::size_t n = f.ReadAt(bytes.data() + done, asked, done, ec);
    if (ec) fail(ReasonText(ec));
    if (n == 0) break;
    if (fingerprint != nullptr) fingerprint->Add(std::string_view(bytes.data() + done, n));
    done += n;
    if (known && n < asked && done >= size) break;
  }
  bytes.resize(done);
}

}  // namespace

std::string ReadFileBytes(const fs::path& file) {
  std::string bytes;
  ReadInto(file, bytes, nullptr);
  return bytes;
}

ByteBuffer ReadFileBuffer(const fs::path& file, Fingerprint* fingerprint) {
  ByteBuffer bytes;
  ReadInto(file, bytes, fingerprint);
  return bytes;
}

void WritesBeyondSizeLimitFail() {
  platform::WritesBeyondSizeLimitFail();
}

}  // namespace velmora
