#pragma once
// Whole-run safety for the tables a run replaces. Before the first table is
// deleted, each existing file of those tables (.DBF and .MDX) gets a second
// name in a hidden folder of the working folder: a hard link, which writes no
// data (a copy where links are not possible). When the run fails part-way,
// every table is put back as it was, by renaming, which needs no room on the
// disk; a table that did not exist before is removed. So a failed run never
// leaves a half-built set of tables. When the run succeeds, its backup is kept
// (in .velmora-deshacer, replacing the one of the run before) for the user to
// undo the run (see deshacer.h).
//
// A run that is killed (power cut, end of the session) cannot put its tables
// back: it leaves its backup folder, with the list of the tables it replaces
// written once every backup is made. The next run, before it backs up tables
// of its own, finishes that work: every listed table comes back as it was
// before the killed run, and the folder goes (see Recuperadas).
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace velmora {

// The process of another Velmora run working in the folder right now (its
// backup folder is there and it is alive), if any.
std::optional<long> ConversionEnCurso(const std::filesystem::path& folder);
// What the user is told when tables are held by that run.
std::string MensajeConversionEnCurso(const std::filesystem::path& folder, long pid);

class RespaldoTablas {
 public:
  // Errors (a folder that cannot be written, a table of an interrupted run
  // held open by another program) are raised before any table is touched.
  RespaldoTablas(const std::filesystem::path& folder, const std::vector<std::string>& tablas);
  ~RespaldoTablas();  // not confirmed: restores every table
  RespaldoTablas(const RespaldoTablas&) = delete;
  RespaldoTablas& operator=(const RespaldoTablas&) = delete;

  // A result document the run is about to write: the one it replaces, if
  // any, is kept with the tables, so that undoing the run puts it back (and
  // removes the new one when there was none).
  void GuardarResultado(const std::filesystem::path& resultado);

  // The run went through: the new tables stay, and the backup is kept as the
  // last run's, with what the run was (UTF-8) for the user who undoes it.
  void Confirmar(const std::string& descripcion = "");

  // The tables put back from the backups of interrupted runs, for the
  // run to tell the user; none, as a rule.
  const std::vector<std::string>& Recuperadas() const { return recuperadas_; }
  // The notice for the run's report when tables were put back; empty when none were.
  std::string AvisoRecuperadas() const;

 private:
  bool Restaurar() noexcept;  // false when a table could not be put back

  std::filesystem::path folder_;
  std::filesystem::path respaldo_;
  std::vector<std::string> tablas_;
  // Original file and its second name in the backup folder.
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> guardados_;
  bool confirmado_ = false;
  std::optional<std::filesystem::path> resultado_;
  std::vector<std::string> recuperadas_;
};

// The kept backup of the last run that went through, in the working folder,
// and what it holds besides the tables' files: its description ("D ..."),
// its time ("H <seconds>"), the tables it replaced ("T PROFT") and the result
// document it wrote ("R <path>"), one per line; and the result it replaced.
inline constexpr const char* kCarpetaDeshacer = ".velmora-deshacer";
inline constexpr const char* kInfoDeshacer = "deshacer";
inline constexpr const char* kResultadoAnterior = "resultado-anterior";

// The files of a table in a folder, in any mix of capitals (.DBF and .MDX).
std::vector<std::filesystem::path> ArchivosDeTabla(const std::filesystem::path& folder,
                                                   const std::string& tabla);

// Puts a table back as `copias` keeps it: the table's files in `folder` go
// (but those `conservar` names), and the kept ones come back under their own
// names. False when a kept file could not be moved back; it then stays in
// `copias`.
bool DevolverTabla(const std::filesystem::path& folder, const std::filesystem::path& copias,
                   const std::string& tabla,
                   const std::function<bool(const std::filesystem::path&)>& conservar = {});

}  // namespace velmora
