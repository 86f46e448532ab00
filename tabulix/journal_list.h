#pragma once
// The lists a journal and an undo record keep of their run (see
// run_journal.h), as text a person can read, and what the next run accepts
// of them. A journal is trusted with deleting and replacing files, so the
// folder may hold nothing it did not write itself: each list ends with a
// line of its own checksum, and every entry must name a table the runs
// write, a file of such a table, or a result document by its whole path.
//
// The list, one line each:
//   T PROFT                          a table the run replaces
//   F proft.dbf                      a file of it kept in the journal
//   R /srv/centro/ResultadoTabulixcentro.xml
//                                    the result document it writes (UTF-8)
//   A resultado-anterior             the result it replaces is kept, as that
//   W 0123456789abcdef PROFT.DBF     what the run writes in a file's place
//                                    (XXH3 of its bytes), recorded before
//                                    the file takes that place; the result
//                                    document by its whole path
//   S xxh3 0123456789abcdef          the checksum of every line above it
// The commit marker ("confirmada") is sealed the same way: "D <what the run
// was>", "H <seconds>", then its "S" line.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velmora {

// The journal's copy of the result document a run replaces.
inline constexpr const char* kEarlierResultCopy = "resultado-anterior";

// A file the run writes, and the fingerprint of the bytes it writes there.
struct WrittenFile {
  std::string nombre;  // a table file's name, or the result's whole path (UTF-8)
  std::uint64_t huella = 0;
};

// What a journal's list says.
struct JournalList {
  std::vector<std::string> tablas;
  std::vector<std::string> archivos;
  std::optional<std::filesystem::path> resultado;
  bool resultadoAnterior = false;
  std::vector<WrittenFile> escritos;
};

// The list's text, sealed with its checksum line.
std::string ListText(const JournalList& lista);

// `lines` ("K value\n" each) followed by the line of their checksum.
std::string SealLines(std::string_view lines);

// The lines of a sealed text, each as its key and value; nothing when the
// last line is not the checksum of the others (written by someone else, or
// damaged).
std::optional<std::vector<std::pair<char, std::string>>> OpenSealedLines(std::string_view text);

// Reads a list. Errors: `porQue` says what is wrong (no checksum, or an
// entry that is not allowed, named), and nothing comes back.
std::optional<JournalList> ParseList(std::string_view text, std::string& porQue);

// Whether `file` may be named as a result document: a whole path to a file
// named ResultadoTabulix<its source's name> (any mix of capitals).
bool IsResultDocumentPath(const std::filesystem::path& file);

// The fingerprint `escritos` records for `nombre`, if any.
std::optional<std::uint64_t> WrittenFingerprint(const std::vector<WrittenFile>& escritos,
                                                std::string_view nombre);

}  // namespace velmora
