#pragma once
// Whole-file reading, with Spanish messages, and the words for paths and
// failures that every file message uses. Files are written by
// WriteFileAtomically (atomic_write.h).
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "formats/files/byte_buffer.h"
#include "formats/files/fingerprint.h"

namespace velmora {

// A path as UTF-8 text, for messages.
std::string PathText(const std::filesystem::path& path);
// A path from UTF-8 text (a command-line argument): every character kept, on
// Windows too, where a plain string would be read in the ANSI code page.
std::filesystem::path PathFromUtf8(std::string_view text);

// Why an operating-system call failed, in Spanish.
std::string ReasonText(std::error_code ec);

// What stands at a path that is to be read as a file, told from the file
// system's entry alone (nothing is opened: a pipe would block the reader).
enum class FileState {
  Plain,       // a plain file
  Missing,     // nothing is there
  Unreadable,  // something else, or it cannot be looked at: `why` says what
};
FileState InspectFile(const std::filesystem::path& file, std::string& why);

// The file's bytes. A failure is an Error: "No se puede leer el archivo «…»: …".
std::string ReadFileBytes(const std::filesystem::path& file);
// The same, into a buffer whose bytes are not cleared before the read fills
// them: for large files. With a `fingerprint`, every byte goes into it as it
// is read, in the same pass.
ByteBuffer ReadFileBuffer(const std::filesystem::path& file, Fingerprint* fingerprint = nullptr);

// For the programs' start: a write beyond the limit on file sizes (ulimit -f)
// fails with an error the run reports and recovers from, as on a full disk,
// instead of killing the program half-way through its tables.
void WritesBeyondSizeLimitFail();

}  // namespace velmora
