#pragma once
// VELMORA, Velmora's own table in the working folder, beside Tabulix's: the
// identity of the last ITACA to Tabulix run, so that the way back can check
// that the document, the template and the solution belong to the tables, and
// the whole code of every value the run cut to fit a field (one row each:
// TABLA, CLAVE the Tabulix key of the row, NOMBRE the field, VALOR the code).
// A value longer than VALOR goes on in the rows after it, whose NOMBRE is "+"
// (a note's carry its TABLA and CLAVE too). The row NOTAS keeps a hash of all
// the notes, to tell that none was changed, moved, added or taken away;
// tables written before it was kept are read as they are, if each note is
// sound.
// Tabulix does not read it; its tables keep their fields as they are.
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "formats/dbf/table_set.h"
#include "tabulix/cut_codes.h"

namespace velmora {

inline constexpr const char* kVelmoraTable = "VELMORA";

struct LastExport {
  std::string centro;     // the school's codigo (CP1252)
  std::string documento;  // the document's file name (UTF-8; CP1252 in the table)
  std::string huella;     // a hash of the document's bytes (FingerprintOf)
  std::string plantilla;  // the chosen template code (CP1252)
  std::string idioma;     // the language text (CP1252)
  std::time_t fecha = 0;  // when the run wrote the tables
  CutCodes largos;        // the codes the run cut, with their rows
  // What is wrong with the notes of the codes cut, as the table was read
  // (UTF-8); empty when they are sound. Damaged notes are not read: largos
  // is then empty.
  std::string notasDanadas;
};

// A hash of a file's bytes as VELMORA keeps it: the algorithm's name, a
// colon and the value in hexadecimal ("xxh3:0123456789abcdef"), from the
// fingerprint its reader took, or reading the file.
std::string FingerprintOf(std::uint64_t fingerprint);
std::string FingerprintOf(const std::filesystem::path& file);

// Whether a kept hash was taken as FingerprintOf takes it today, so that the two
// can be compared. Earlier versions kept a bare value of another algorithm,
// which says neither that the document changed nor that it did not.
bool IsComparableFingerprint(std::string_view huella);

// Writes the table in the run's set, replacing any earlier one.
void WriteVelmoraTable(TableSet& tablas, const LastExport& datos);

// The last run's identity; nothing when the tables were written without it.
std::optional<LastExport> ReadVelmoraTable(const std::filesystem::path& xtemp);

// The template the tables of the working folder were written for: VELMORA's,
// or else the one DIASHORAST names. Nothing when neither says. VELMORA is
// taken as ReadVelmoraTable already read it.
std::optional<std::string> LastExportTemplate(const std::filesystem::path& xtemp,
                                              const std::optional<LastExport>& ultima);

}  // namespace velmora
