#include "tabulix/run_journal.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "formats/dbf/dbf_table.h"
#include "formats/error.h"
#include "formats/files/atomic_write.h"
#include "formats/files/fault_point.h"
#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"
#include "formats/text/text.h"
#include "tabulix/run_lock.h"

namespace velmora {

namespace fs = std::filesystem;

namespace {

constexpr const char* kListFile = "lista";
constexpr const char* kConfirmedFile = "confirmada";
constexpr const char* kUndoingFile = "deshaciendo";
constexpr const char* kEarlierResultFile = "resultado-anterior";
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
// under a temporary name, renamed over the file. A copy (where the file
// system has no second names) joins `copias`, to be flushed.
bool PutBack(const fs::path& copia, const fs::path& file, std::vector<fs::path>& copias) {
  std::error_code ec;
  if (fs::equivalent(copia, file, ec) || SameBytes(copia, file)) return true;  // back already
  const fs::path temp =
      file.parent_path() / PathFromUtf8("." + PathText(file.filename()) + ".velmora-vuelta");
  platform::RemoveFile(temp, ec);
  ec.clear();
  bool copiado = false;
  if (!platform::HardLink(copia, temp, ec)) {
    ec.clear();
    if (!platform::CopyFile(copia, temp, ec)) return false;
    copiado = true;
  }
  fault::Point("devuelto a un temporal");
  if (!platform::MoveOver(temp, file, false, ec)) return false;
  if (copiado) copias.push_back(file);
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

// Every table and the result as `copias` keeps them: the files the run wrote
// go, the kept ones come back, and all of it is on the disk, folders
// included, before the caller lets the journal go. Done again from the
// start, it does the same.
void PutBackAll(const fs::path& folder, const fs::path& copias, const ConversionRecord& r) {
  bool todo = true;
  std::error_code ec;
  std::vector<fs::path> devueltos;  // copies put back, to be flushed
  std::vector<fs::path> carpetas{folder};
  for (const std::string& tabla : r.tablas) {
    for (const fs::path& actual : TableFilesIn(folder, tabla)) {
      if (IsListed(r, actual)) continue;
      platform::RemoveFile(actual, ec);
      fault::Point("quitado un archivo nuevo");
    }
    for (const std::string& nombre : r.archivos) {
      if (!platform::IsFileOfTable(nombre, tabla)) continue;
      const fs::path archivo = PathFromUtf8(nombre);
      if (!PutBack(copias / archivo, folder / archivo, devueltos)) todo = false;
    }
    RemoveTemporaries(folder, tabla + ".DBF");
  }
  if (r.resultado) {
    if (r.resultadoAnterior) {
      if (!PutBack(copias / kEarlierResultFile, *r.resultado, devueltos)) todo = false;
    } else if (fs::exists(*r.resultado, ec)) {
      if (!platform::RemoveFile(*r.resultado, ec)) todo = false;
      fault::Point("quitado el resultado nuevo");
    }
    RemoveTemporaries(r.resultado->parent_path(), PathText(r.resultado->filename()));
    carpetas.push_back(r.resultado->parent_path());
  }
  if (todo && !OnDisk(devueltos, carpetas, ec)) todo = false;
  if (!todo) {
    throw Error("No se han podido devolver todos los archivos a como estaban; su copia está en «" +
                PathText(copias) + "», y la próxima conversión lo volverá a intentar.");
  }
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
  if (!fs::is_regular_file(carpeta / kListFile, ec)) return std::nullopt;
  ConversionRecord r;
  auto leer = [](const fs::path& file, auto&& linea) {
    std::ifstream in(file, std::ios::binary);
    for (std::string l; std::getline(in, l);)
      if (l.size() >= 2 && l[1] == ' ') linea(l[0], l.substr(2));
  };
  leer(carpeta / kListFile, [&](char clave, const std::string& valor) {
    if (clave == 'T') r.tablas.push_back(valor);
    if (clave == 'F') r.archivos.push_back(valor);
    if (clave == 'R') r.resultado = PathFromUtf8(valor);
  });
  r.resultadoAnterior = r.resultado && fs::is_regular_file(carpeta / kEarlierResultFile, ec);
  r.confirmada = fs::is_regular_file(carpeta / kConfirmedFile, ec);
  leer(carpeta / kConfirmedFile, [&](char clave, const std::string& valor) {
    if (clave == 'D') r.descripcion = valor;
    if (clave == 'H') r.fecha = static_cast<std::time_t>(std::atoll(valor.c_str()));
  });
  r.deshaciendo = fs::exists(carpeta / kUndoingFile, ec);
  return r;
}

std::string Repair::Notice() const {
  std::string que = "sus tablas (" + ListText(registro.tablas) + ")";
  if (registro.resultado) que += " y el resultado «" + PathText(*registro.resultado) + "»";
  switch (tipo) {
    case Kind::kNothing:
      return {};
    case Kind::kBefore:
      return "una conversión anterior se interrumpió a medias; antes de empezar se han devuelto " +
             que + " a como estaban antes de ella";
    case Kind::kAfter:
      return "una conversión anterior se interrumpió cuando ya había escrito todo; antes de "
             "empezar se ha completado: " +
             que + " quedan como ella los dejó, y se puede deshacer";
    case Kind::kUndoFinished:
      return "un «deshacer» anterior se interrumpió a medias; antes de empezar se ha terminado: " +
             que + " están como antes de la conversión deshecha";
  }
  return {};
}

Repair MendFolder(const fs::path& folder) {
  Repair hecho;
  std::error_code ec;
  RemoveFolder(folder / kUndoneFolder);
  const fs::path diario = folder / kJournalFolder;
  if (fs::is_directory(diario, ec)) {
    const auto registro = ReadConversionRecord(diario);
    if (!registro) {
      RemoveFolder(diario);  // it had not touched anything yet
    } else if (registro->confirmada) {
      for (const std::string& tabla : registro->tablas) RemoveTemporaries(folder, tabla + ".DBF");
      Finish(folder);
      hecho = {Repair::Kind::kAfter, *registro};
    } else {
      CheckFree(folder, *registro,
                "Una conversión anterior se interrumpió a medias en «" + PathText(folder) +
                    "» y hay que devolver sus tablas");
      PutBackAll(folder, diario, *registro);
      RemoveJournal(diario);
      hecho = {Repair::Kind::kBefore, *registro};
    }
  }
  const fs::path guardado = folder / kUndoFolder;
  if (const auto registro = ReadConversionRecord(guardado); registro && registro->deshaciendo) {
    UndoConversion(folder, *registro);
    hecho = {Repair::Kind::kUndoFinished, *registro};
  }
  return hecho;
}

void UndoConversion(const fs::path& folder, const ConversionRecord& registro) {
  const fs::path guardado = folder / kUndoFolder;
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
  PutBackAll(folder, guardado, registro);
  // Done: the record goes, under a name no run takes for a record.
  std::error_code ec;
  if (!platform::MoveOver(guardado, folder / kUndoneFolder, true, ec)) {
    throw Error("No se puede quitar el registro para deshacer «" + PathText(guardado) +
                "»: " + ReasonText(ec));
  }
  fault::Point("registro para deshacer apartado");
  RemoveFolder(folder / kUndoneFolder);
}

RunJournal::RunJournal(const RunLock& lock, const std::vector<std::string>& tablas)
    : folder_(lock.Folder()), diario_(folder_ / kJournalFolder) {
  registro_.tablas = tablas;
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
  std::string lista;
  for (const std::string& t : registro_.tablas) lista += "T " + t + "\n";
  for (const std::string& f : registro_.archivos) lista += "F " + f + "\n";
  if (registro_.resultado) lista += "R " + PathText(*registro_.resultado) + "\n";
  WriteFileAtomically(diario_ / kListFile, lista, JournalWriteOptions(folder_));
}

void RunJournal::BackUpResult(const fs::path& resultado) {
  std::error_code ec;
  registro_.resultadoAnterior = fs::is_regular_file(resultado, ec);
  if (registro_.resultadoAnterior) {
    // A copy where the result is on another file system than the journal.
    std::vector<fs::path> copias;
    if (BackUp(resultado, diario_ / kEarlierResultFile))
      copias.push_back(diario_ / kEarlierResultFile);
    JournalOnDisk(copias, {diario_}, folder_);
  }
  registro_.resultado = resultado;
  WriteList();
}

void RunJournal::Confirm(const std::string& descripcion, std::time_t fecha) {
  // The commit: one rename puts "confirmada" in place.
  const std::string confirmada =
      "D " + descripcion + "\nH " + std::to_string(static_cast<long long>(fecha)) + "\n";
  WriteFileAtomically(diario_ / kConfirmedFile, confirmada, JournalWriteOptions(folder_));
  confirmado_ = true;
  Finish(folder_);
}

}  // namespace velmora
