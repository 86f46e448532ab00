#include "tabulix/run_journal.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "formats/dbf/dbf_table.h"
#include "formats/dbf/table_set.h"
#include "formats/error.h"
#include "formats/files/atomic_write.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "formats/files/fingerprint.h"
#include "formats/files/platform.h"
#include "formats/text/text.h"
#include "tabulix/journal_list.h"
#include "tabulix/run_lock.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "lista";
constexpr const char* kConfirmedFile = "confirmada";
constexpr const char* kUndoingFile = "deshaciendo";
constexpr const char* kEarlierResultFile = kEarlierResultCopy;
// An undo record whose undo is over, on its way out.
constexpr const char* kUndoneFolder = ".velmora-deshecho";

std::string ListText(const std::vector<std::string>& tablas) {
  std::string lista;
  for (const std::string& t : tablas) lista += (lista.empty() ? "" : ", ") + t;
  return lista;
}

// The journal's own files are the program's business: a failure to write
// them is told as the working folder that cannot be written, with why.
AtomicWriteOptions JournalWriteOptions(const fs::path& folder) {
  AtomicWriteOptions options;
  options.failure = "No se puede escribir en la carpeta de trabajo";
  options.shownAs = folder;
  options.failureEnd = ". No se ha modificado nada.";
  return options;
}

// Files and folders written through to the disk: the copies first, then the
// folders, so that what names them later never finds them half there.
bool OnDisk(const std::vector<fs::path>& copias, const std::vector<fs::path>& carpetas,
            std::error_code& ec) {
  for (const fs::path& copia : copias)
    if (!platform::FlushFile(copia, ec)) return false;
  for (const fs::path& carpeta : carpetas)
    if (!platform::FlushFolder(carpeta, ec)) return false;
  return true;
}

// The journal's second names on the disk before the list that names them.
void JournalOnDisk(const std::vector<fs::path>& copias, const std::vector<fs::path>& carpetas,
                   const fs::path& folder) {
  std::error_code ec;
  if (!OnDisk(copias, carpetas, ec)) {
    throw Error("No se puede escribir en la carpeta de trabajo «" + PathText(folder) +
                "»: " + ReasonText(ec) + ". No se ha modificado nada.");
  }
}

// A second name for `file` in `copia`: a hard link where the file system has
// them, a copy elsewhere. True for a copy: its bytes are not on the disk yet.
bool BackUp(const fs::path& file, const fs::path& copia) {
  std::error_code ec;
  platform::RemoveFile(copia, ec);
  bool copiado = false;
  if (!platform::HardLink(file, copia, ec)) {
    ec.clear();
    copiado = platform::CopyFile(file, copia, ec);
  }
  if (ec) {
    throw Error("No se puede hacer la copia de seguridad de «" + PathText(file) +
                "»: " + ReasonText(ec) + ". No se ha modificado nada.");
  }
  fault::Point("guardado en el diario");
  return copiado;
}

// Whether two files hold the same bytes: a copy (where the file system has no
// second names) put back already.
bool SameBytes(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  const auto n = fs::file_size(a, ec);
  if (ec || fs::file_size(b, ec) != n || ec) return false;
  try {
    return ReadFileBytes(a) == ReadFileBytes(b);
  } catch (const Error&) {
    return false;
  }
}

// Puts `copia` back as `file`, leaving `copia` where it is: a second name
// under a temporary name, renamed over the file.
bool PutBack(const fs::path& copia, const fs::path& file) {
  std::error_code ec;
  if (fs::equivalent(copia, file, ec) || SameBytes(copia, file)) return true;  // back already
  const fs::path temp =
      file.parent_path() / PathFromUtf8("." + PathText(file.filename()) + ".velmora-vuelta");
  platform::RemoveFile(temp, ec);
  ec.clear();
  if (!platform::HardLink(copia, temp, ec)) {
    // A copy is on the disk before it takes the file's place, so that a
    // power cut never leaves half of it there.
    ec.clear();
    if (!platform::CopyFile(copia, temp, ec) || !platform::FlushFile(temp, ec)) return false;
  }
  fault::Point("devuelto a un temporal");
  if (!platform::MoveOver(temp, file, false, ec)) return false;
  fault::Point("devuelto");
  return true;
}

// Temporary files a killed writer leaves beside `file` (".PROFT.DBF.velmora-x8Fk2a").
void RemoveTemporaries(const fs::path& folder, const std::string& nombre) {
  const std::string prefijo = FoldCase("." + nombre + ".velmora-");
  std::error_code ec;
  for (const fs::path& entrada : platform::FolderEntries(folder)) {
    const std::string e = FoldCase(PathText(entrada));
    if (e.rfind(prefijo, 0) == 0 && fs::is_regular_file(folder / entrada, ec))
      platform::RemoveFile(folder / entrada, ec);
  }
}

bool IsListed(const ConversionRecord& r, const fs::path& archivo) {
  return std::find(r.archivos.begin(), r.archivos.end(), PathText(archivo.filename())) !=
         r.archivos.end();
}

// Whether `file` changed since the run, by another hand: it is neither the
// copy the journal keeps (when it keeps one) nor what the run wrote there.
bool ChangedSince(const fs::path& file, const fs::path* copia, const ConversionRecord& r,
                  const std::string& nombre) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return false;
  if (copia && (fs::equivalent(*copia, file, ec) || SameBytes(*copia, file))) return false;
  const auto escrito = WrittenFingerprint(r.escritos, nombre);
  if (!escrito) return true;
  try {
    return Fingerprint::Of(ReadFileBytes(file)) != *escrito;
  } catch (const Error&) {
    return true;
  }
}

// A copy of a file changed since a killed run, in the folder's kept files,
// under a name of its own; the file itself stays as it is.
fs::path KeepCopy(const fs::path& folder, const fs::path& file) {
  const fs::path guardados = folder / kKeptFolder;
  std::error_code ec;
  auto fallo = [&](const std::string& porQue) {
    return Error("No se puede guardar una copia de «" + PathText(file) + "» en «" +
                 PathText(guardados) + "»: " + porQue + ". No se ha tocado nada más.");
  };
  if (platform::IsLink(guardados)) throw fallo("es un enlace simbólico");
  platform::MakeFolder(guardados, ec);
  const std::string raiz = PathText(file.stem());
  const std::string extension = PathText(file.extension());
  fs::path copia = guardados / file.filename();
  for (int n = 2; fs::exists(fs::symlink_status(copia, ec)); ++n)
    copia = guardados / PathFromUtf8(raiz + "-" + std::to_string(n) + extension);
  ec.clear();
  if (!platform::CopyFile(file, copia, ec) || !platform::FlushFile(copia, ec) ||
      !platform::FlushFolder(guardados, ec))
    throw fallo(ReasonText(ec));
  fault::Point("guardada una copia de un archivo cambiado");
  return copia;
}

using Kept = std::vector<std::pair<fs::path, fs::path>>;

// Every table and the result as `copias` keeps them: the files the run wrote
// go, the kept ones come back, and all of it is on the disk, folders
// included, before the caller lets the journal go. Done again from the
// start, it does the same. A mend (`mending`) leaves a file changed since
// the run as it is, with a copy kept, and returns them.
Kept PutBackAll(const fs::path& folder, const fs::path& copias, const ConversionRecord& r,
                bool mending = false) {
  bool todo = true;
  Kept conservados;
  std::error_code ec;
  std::vector<fs::path> carpetas{folder};
  auto cambiado = [&](const fs::path& file, const fs::path* copia, const std::string& nombre) {
    if (!mending || !ChangedSince(file, copia, r, nombre)) return false;
    conservados.emplace_back(file, KeepCopy(folder, file));
    return true;
  };
  for (const std::string& tabla : r.tablas) {
    for (const fs::path& actual : TableFilesIn(folder, tabla)) {
      if (IsListed(r, actual) || cambiado(actual, nullptr, PathText(actual.filename()))) continue;
      platform::RemoveFile(actual, ec);
      fault::Point("quitado un archivo nuevo");
    }
    for (const std::string& nombre : r.archivos) {
      if (!platform::IsFileOfTable(nombre, tabla)) continue;
      const fs::path archivo = PathFromUtf8(nombre);
      const fs::path copia = copias / archivo;
      if (cambiado(folder / archivo, &copia, nombre)) continue;
      if (!PutBack(copia, folder / archivo)) todo = false;
    }
    RemoveTemporaries(folder, tabla + ".DBF");
  }
  if (r.resultado) {
    const fs::path copia = copias / kEarlierResultFile;
    const std::string nombre = PathText(*r.resultado);
    if (cambiado(*r.resultado, r.resultadoAnterior ? &copia : nullptr, nombre)) {
      // left as it is
    } else if (r.resultadoAnterior) {
      if (!PutBack(copia, *r.resultado)) todo = false;
    } else if (fs::exists(*r.resultado, ec)) {
      if (!platform::RemoveFile(*r.resultado, ec)) todo = false;
      fault::Point("quitado el resultado nuevo");
    }
    RemoveTemporaries(r.resultado->parent_path(), PathText(r.resultado->filename()));
    carpetas.push_back(r.resultado->parent_path());
  }
  if (todo && !OnDisk({}, carpetas, ec)) todo = false;
  if (!todo) {
    throw Error("No se han podido devolver todos los archivos a como estaban; su copia está en «" +
                PathText(copias) + "», y la próxima conversión lo volverá a intentar.");
  }
  return conservados;
}

// The first copy `r` names that `copias` lacks (or holds as anything but a
// plain file), by its name; nothing when every one is there.
std::optional<std::string> MissingCopy(const fs::path& copias, const ConversionRecord& r) {
  std::vector<std::string> nombres = r.archivos;
  if (r.resultado && r.resultadoAnterior) nombres.push_back(kEarlierResultFile);
  std::error_code ec;
  for (const std::string& nombre : nombres) {
    const fs::path copia = copias / PathFromUtf8(nombre);
    if (platform::IsLink(copia) || !fs::is_regular_file(copia, ec))
      return nombre == kEarlierResultFile ? PathText(*r.resultado) : nombre;
  }
  return std::nullopt;
}

// A journal or an undo record that cannot be trusted: nothing is touched,
// and it is left for a person to look at.
[[noreturn]] void Refuse(const fs::path& carpeta, const std::string& porQue) {
  const bool diario = carpeta.filename() == kJournalFolder;
  throw Error(std::string(diario ? "El diario «" : "El registro para deshacer «") +
              PathText(carpeta) + "» no lo ha escrito Velmora, o está dañado: " + porQue +
              ". No se ha tocado nada; revíselo y, si no hace falta, bórrelo para seguir.");
}

std::string LinkText(const fs::path& enlace) {
  const fs::path destino = platform::LinkTarget(enlace);
  return destino.empty() ? "es un enlace simbólico"
                         : "es un enlace simbólico a «" + PathText(destino) + "»";
}

// Every table `r` puts back is free: none is held by another program.
void CheckFree(const fs::path& folder, const ConversionRecord& r, const std::string& que) {
  for (const std::string& tabla : r.tablas) {
    const fs::path file = TableFile(folder, tabla);
    if (IsTableInUse(file)) {
      throw Error(que + ", pero la tabla " + tabla + " (" + PathText(file) +
                  ") está en uso por otro programa; ciérrelo y vuelva a intentarlo. No se ha "
                  "modificado nada.");
    }
  }
}

void RemoveFolder(const fs::path& carpeta) {
  std::error_code ec;
  platform::RemoveFolder(carpeta, ec);
  fault::Point("quitada una carpeta");
}

// The journal of a committed run becomes the undo record.
void Finish(const fs::path& folder) {
  RemoveFolder(folder / kUndoFolder);
  std::error_code ec;
  if (!platform::MoveOver(folder / kJournalFolder, folder / kUndoFolder, true, ec)) {
    throw Error("No se puede guardar el registro para deshacer en «" + PathText(folder) +
                "»: " + ReasonText(ec));
  }
  fault::Point("diario convertido en registro para deshacer");
}

// Gives the journal the name the next run never takes for a live one, then removes it.
void RemoveJournal(const fs::path& diario) {
  std::error_code ec;
  platform::RemoveFile(diario / kListFile, ec);
  fault::Point("quitada la lista del diario");
  RemoveFolder(diario);
}

}  // namespace

std::vector<fs::path> TableFilesIn(const fs::path& folder, const std::string& tabla) {
  std::vector<fs::path> archivos;
  std::error_code ec;
  for (const fs::path& archivo : platform::FilesOfTable(folder, tabla).All())
    if (fs::is_regular_file(archivo, ec)) archivos.push_back(archivo);
  return archivos;
}

std::optional<ConversionRecord> ReadConversionRecord(const fs::path& carpeta) {
  std::error_code ec;
  // Nothing in it is followed anywhere: a link is refused, not read.
  if (platform::IsLink(carpeta)) Refuse(carpeta, LinkText(carpeta));
  if (!fs::is_directory(carpeta, ec)) return std::nullopt;
  for (const char* propio : {kListFile, kConfirmedFile, kUndoingFile})
    if (platform::IsLink(carpeta / propio))
      Refuse(carpeta, std::string("su «") + propio + "» " + LinkText(carpeta / propio));
  if (!fs::is_regular_file(carpeta / kListFile, ec)) return std::nullopt;
  std::string porQue;
  const auto lista = ParseList(ReadFileBytes(carpeta / kListFile), porQue);
  if (!lista) Refuse(carpeta, porQue);
  ConversionRecord r;
  r.tablas = lista->tablas;
  r.archivos = lista->archivos;
  r.resultado = lista->resultado;
  r.resultadoAnterior = lista->resultadoAnterior;
  r.escritos = lista->escritos;
  r.confirmada = fs::is_regular_file(carpeta / kConfirmedFile, ec);
  if (r.confirmada) {
    const auto lineas = OpenSealedLines(ReadFileBytes(carpeta / kConfirmedFile));
    if (!lineas)
      Refuse(carpeta,
             "su marca «confirmada» no lleva la suma de comprobación que Velmora le pone, o no "
             "coincide");
    for (const auto& [clave, valor] : *lineas) {
      if (clave == 'D') r.descripcion = valor;
      if (clave == 'H') r.fecha = static_cast<std::time_t>(std::atoll(valor.c_str()));
    }
  }
  r.deshaciendo = fs::exists(carpeta / kUndoingFile, ec);
  return r;
}

std::string Repair::Notice() const {
  std::string que = "sus tablas (" + ListText(registro.tablas) + ")";
  if (registro.resultado) que += " y el resultado «" + PathText(*registro.resultado) + "»";
  // Files changed since the killed run stayed as they were.
  std::string salvo;
  for (const auto& [archivo, copia] : conservados) {
    salvo += (salvo.empty() ? "; salvo «" : "; y salvo «") + PathText(archivo) +
             "», que había cambiado después de la interrupción: se ha dejado como estaba, y hay "
             "una copia en «" +
             PathText(copia) + "»";
  }
  switch (tipo) {
    case Kind::kNothing:
      return {};
    case Kind::kBefore:
      return "una conversión anterior se interrumpió a medias; antes de empezar se han devuelto " +
             que + " a como estaban antes de ella" + salvo;
    case Kind::kAfter:
      return "una conversión anterior se interrumpió cuando ya había escrito todo; antes de "
             "empezar se ha completado: " +
             que + " quedan como ella los dejó, y se puede deshacer";
    case Kind::kUndoFinished:
      return "un «deshacer» anterior se interrumpió a medias; antes de empezar se ha terminado: " +
             que + " están como antes de la conversión deshecha" + salvo;
  }
  return {};
}

void RemoveProbes(const fs::path& folder) {
  std::error_code ec;
  for (const fs::path& entrada : platform::FolderEntries(folder))
    if (PathText(entrada).rfind(kProbePrefix, 0) == 0) platform::RemoveFile(folder / entrada, ec);
}

Repair MendFolder(const fs::path& folder) {
  Repair hecho;
  std::error_code ec;
  RemoveFolder(folder / kUndoneFolder);
  // The write checks of an undo killed meanwhile.
  RemoveProbes(folder);
  const fs::path diario = folder / kJournalFolder;
  if (platform::IsLink(diario) || fs::is_directory(diario, ec)) {
    const auto registro = ReadConversionRecord(diario);
    if (!registro) {
      RemoveFolder(diario);  // it had not touched anything yet
    } else if (registro->confirmada) {
      for (const std::string& tabla : registro->tablas) RemoveTemporaries(folder, tabla + ".DBF");
      Finish(folder);
      hecho = {Repair::Kind::kAfter, *registro, {}};
    } else {
      const std::string que =
          "Una conversión anterior se interrumpió a medias en «" + PathText(folder) + "»";
      if (const auto falta = MissingCopy(diario, *registro)) {
        // The journal cannot put the folder back: the user decides.
        throw Error(que + ", pero en su diario «" + PathText(diario) + "» falta la copia de «" +
                    *falta +
                    "», que habría que devolver: la carpeta no puede volver a como estaba. No se "
                    "ha tocado nada. Revise las tablas y, para seguir con ellas como están "
                    "ahora, borre la carpeta «" +
                    PathText(diario) + "».");
      }
      CheckFree(folder, *registro, que + " y hay que devolver sus tablas");
      hecho = {Repair::Kind::kBefore, *registro, {}};
      hecho.conservados = PutBackAll(folder, diario, *registro, true);
      RemoveJournal(diario);
    }
  }
  // The undo record is acted on only when an undo of it was killed; a
  // record that is a link is never read, and goes with the next run.
  const fs::path guardado = folder / kUndoFolder;
  if (platform::IsLink(guardado)) return hecho;
  if (const auto registro = ReadConversionRecord(guardado); registro && registro->deshaciendo) {
    Repair terminado{Repair::Kind::kUndoFinished, *registro, {}};
    terminado.conservados = UndoConversion(folder, *registro, true);
    hecho = std::move(terminado);
  }
  return hecho;
}

std::vector<std::pair<fs::path, fs::path>> UndoConversion(const fs::path& folder,
                                                          const ConversionRecord& registro,
                                                          bool mending) {
  const fs::path guardado = folder / kUndoFolder;
  if (const auto falta = MissingCopy(guardado, registro)) {
    throw Error("No se puede deshacer la última conversión: en su registro «" + PathText(guardado) +
                "» falta la copia de «" + *falta +
                "». No se ha tocado nada. Revise las tablas y, para seguir con ellas como "
                "están ahora, borre la carpeta «" +
                PathText(guardado) + "».");
  }
  CheckFree(folder, registro,
            "Hay que deshacer la última conversión en «" + PathText(folder) + "»");
  if (!registro.deshaciendo) {
    // An empty mark: it is there or not, never half written; on the disk
    // before the first file comes back.
    std::error_code ec;
    platform::File marca = platform::File::CreateNew(guardado / kUndoingFile, ec);
    marca.Close();
    if (ec || !platform::FlushFolder(guardado, ec)) {
      throw Error("No se puede deshacer: no se puede escribir en «" + PathText(guardado) +
                  "». No se ha deshecho nada.");
    }
    fault::Point("marca de deshacer puesta");
  }
  Kept conservados = PutBackAll(folder, guardado, registro, mending);
  // Done: the record goes, under a name no run takes for a record.
  std::error_code ec;
  if (!platform::MoveOver(guardado, folder / kUndoneFolder, true, ec)) {
    throw Error("No se puede quitar el registro para deshacer «" + PathText(guardado) +
                "»: " + ReasonText(ec));
  }
  fault::Point("registro para deshacer apartado");
  RemoveFolder(folder / kUndoneFolder);
  return conservados;
}

RunJournal::RunJournal(const RunLock& lock, const std::vector<std::string>& tablas)
    : folder_(lock.Folder()), diario_(folder_ / kJournalFolder) {
  registro_.tablas = tablas;
  // A table that is a link would be written where it leads, and its journal
  // would keep the link, not the bytes: refused before anything is touched.
  for (const std::string& tabla : tablas) {
    for (const fs::path& archivo : platform::FilesOfTable(folder_, tabla).All()) {
      if (!platform::IsLink(archivo)) continue;
      throw Error("La tabla " + tabla + " («" + PathText(archivo) + "») " + LinkText(archivo) +
                  "; Velmora no escribe a través de enlaces. Ponga en su lugar la tabla misma y "
                  "vuelva a intentarlo. No se ha modificado ninguna tabla.");
    }
  }
  std::error_code ec;
  platform::RemoveFolder(diario_, ec);
  if (!platform::MakeFolder(diario_, ec)) {
    // The journal is ours to know of: the user is told of the folder they chose.
    throw Error("No se puede escribir en la carpeta de trabajo «" + PathText(folder_) +
                "»: " + ReasonText(ec) + ". No se ha modificado ninguna tabla.");
  }
  fault::Point("creado el diario");
  try {
    std::vector<fs::path> copias;
    for (const std::string& tabla : tablas) {
      for (const fs::path& original : TableFilesIn(folder_, tabla)) {
        if (BackUp(original, diario_ / original.filename()))
          copias.push_back(diario_ / original.filename());
        registro_.archivos.push_back(PathText(original.filename()));
      }
    }
    // Copies, the journal's folder and its name in the working folder are on
    // the disk before the list that makes the journal count.
    JournalOnDisk(copias, {diario_, folder_}, folder_);
    WriteList();
  } catch (...) {
    platform::RemoveFolder(diario_, ec);
    throw;
  }
}

RunJournal::~RunJournal() {
  try {
    if (confirmado_) {
      // Committed, but the undo record did not take its place: done again,
      // or by the next run.
      if (fs::is_directory(diario_)) Finish(folder_);
      return;
    }
    PutBackAll(folder_, diario_, registro_);
    RemoveJournal(diario_);
  } catch (...) {
    // What could not be done stays in the journal, for the next run.
  }
}

void RunJournal::WriteList() const {
  JournalList lista;
  lista.tablas = registro_.tablas;
  lista.archivos = registro_.archivos;
  lista.resultado = registro_.resultado;
  lista.resultadoAnterior = registro_.resultadoAnterior;
  lista.escritos = registro_.escritos;
  WriteFileAtomically(diario_ / kListFile, ListText(lista), JournalWriteOptions(folder_));
}

void RunJournal::RecordWrites(const TableSet& tablas) {
  for (const auto& [archivo, huella] : tablas.PendingWrites())
    registro_.escritos.push_back({PathText(archivo.filename()), huella});
  WriteList();
}

void RunJournal::BackUpResult(const fs::path& resultadoDado, std::string_view bytes) {
  // By its whole path: an undo from another folder finds this one.
  std::error_code ec;
  const fs::path resultado = fs::absolute(resultadoDado, ec).lexically_normal();
  if (platform::IsLink(resultado)) {
    throw Error("El resultado «" + PathText(resultado) + "» " + LinkText(resultado) +
                "; Velmora no escribe a través de enlaces. Quítelo o ponga en su lugar el "
                "documento mismo y vuelva a intentarlo. No se ha modificado ninguna tabla.");
  }
  registro_.resultadoAnterior = fs::is_regular_file(resultado, ec);
  if (registro_.resultadoAnterior) {
    // A copy where the result is on another file system than the journal.
    std::vector<fs::path> copias;
    if (BackUp(resultado, diario_ / kEarlierResultFile))
      copias.push_back(diario_ / kEarlierResultFile);
    JournalOnDisk(copias, {diario_}, folder_);
  }
  registro_.resultado = resultado;
  registro_.escritos.push_back({PathText(resultado), Fingerprint::Of(bytes)});
  WriteList();
}

void RunJournal::Confirm(const std::string& descripcion, std::time_t fecha) {
  // The commit: one rename puts "confirmada" in place.
  const std::string confirmada =
      SealLines("D " + descripcion + "\nH " + std::to_string(static_cast<long long>(fecha)) + "\n");
  WriteFileAtomically(diario_ / kConfirmedFile, confirmada, JournalWriteOptions(folder_));
  confirmado_ = true;
  Finish(folder_);
}

}  // namespace velmora
