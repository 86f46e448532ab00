/*
 * Replays a recorded run's file and folder changes to build the disk states a power cut could
 * leave. ChangeRecorder, installed as the platform's file observer, appends each change in order
 * and refuses the hard links its Links rule forbids. PowerCutModel then takes the state before,
 * those changes and the disk roots. Replay walks the first changes to learn each file's written
 * and flushed bytes and, per disk, how many folder changes were made and how many a folder flush
 * made sure of. Build applies only the kept folder changes of each disk and cuts each file's
 * unflushed tail, and CutsAt feeds Build a fixed set of choices plus three seeded ones, dropping
 * duplicate states.
 */
#include "tests/faults/power_cut_model.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "tests/support/file_contents.h"

namespace velmora::testing::faults {

namespace fs = std::filesystem;
using platform::FileOperation;

namespace {

// Every path is kept in this form so the same place always compares equal as a string, and Under
// can split on '/' on every platform.
std::string Norm(const fs::path& p) {
  return p.lexically_normal().generic_string();
}

std::string Parent(const std::string& p) {
  return fs::path(p).parent_path().generic_string();
}

// True for the root itself or for a path that goes on past it with '/', so "/x/ab" is not under
// "/x/a".
bool Under(const std::string& p, const std::string& raiz) {
  return p == raiz ||
         (p.size() > raiz.size() && p.compare(0, raiz.size(), raiz) == 0 && p[raiz.size()] == '/');
}

// Index of the longest root that `p` lies under, or -1 when it lies under none. With roots "/m"
// and "/m/usb", "/m/usb/f" goes to 1; on a tie the later root wins.
int DiskOf(const std::string& p, const std::vector<std::string>& discos) {
  int disco = -1;
  std::size_t largo = 0;
  for (std::size_t i = 0; i < discos.size(); ++i) {
    if (Under(p, discos[i]) && discos[i].size() >= largo) {
      disco = static_cast<int>(i);
      largo = discos[i].size();
    }
  }
  return disco;
}

// The operations that add, move or drop a folder entry, and so take a place in their disk's order;
// writes and flushes only touch a file's bytes.
bool ChangesAFolder(FileOperation op) {
  switch (op) {
    case FileOperation::kCreate:
    case FileOperation::kRename:
    case FileOperation::kLink:
    case FileOperation::kUnlink:
    case FileOperation::kMakeFolder:
    case FileOperation::kRemoveFolder:
      return true;
    default:
      return false;
  }
}

// The live recorder that the static See hands each change to. ChangeRecorder sets and clears it,
// so only one recorder can record at a time.
ChangeRecorder* recording = nullptr;

// A file's contents apart from its names: `bytes` is everything written, and `durable` is how many
// of its first bytes a flush has made sure of.
struct Inode {
  std::string bytes;
  std::size_t durable = 0;
};

using Names = std::map<std::string, std::size_t>;  // path -> inode

// One change to the folders: names and folders as it leaves them.
void Apply(const RecordedChange& c, std::size_t nuevo, Names& nombres,
           std::set<std::string>& carpetas) {
  // `nuevo` is read only by kCreate, which binds the name to a fresh inode and so replaces any
  // file the name held before.
  switch (c.operation) {
    case FileOperation::kCreate:
      nombres[c.path] = nuevo;
      break;
    case FileOperation::kLink:
      // c.path is the existing name and c.other the new one, so both share an inode and a later
      // cut treats them alike; linking from a missing name does nothing.
      if (nombres.contains(c.path)) nombres[c.other] = nombres.at(c.path);
      break;
    case FileOperation::kUnlink:
      nombres.erase(c.path);
      break;
    case FileOperation::kMakeFolder:
      carpetas.insert(c.path);
      break;
    case FileOperation::kRemoveFolder:
      carpetas.erase(c.path);
      std::erase_if(nombres, [&](const auto& n) { return Under(n.first, c.path); });
      break;
    case FileOperation::kRename:
      // A folder rename moves every folder and name under it by swapping the prefix, so renaming
      // "/r/a" to "/r/b" turns "/r/a/x" into "/r/b/x".
      if (carpetas.contains(c.path)) {
        auto moved = [&](const std::string& p) { return c.other + p.substr(c.path.size()); };
        // The moved paths are gathered apart and inserted after each loop, so a loop never meets
        // an entry it has just moved.
        std::set<std::string> nuevas;
        for (auto it = carpetas.begin(); it != carpetas.end();) {
          if (Under(*it, c.path)) {
            nuevas.insert(moved(*it));
            it = carpetas.erase(it);
          } else {
            ++it;
          }
        }
        carpetas.insert(nuevas.begin(), nuevas.end());
        Names movidos;
        for (auto it = nombres.begin(); it != nombres.end();) {
          if (Under(it->first, c.path)) {
            movidos[moved(it->first)] = it->second;
            it = nombres.erase(it);
          } else {
            ++it;
          }
        }
        nombres.insert(movidos.begin(), movidos.end());
      } else if (nombres.contains(c.path)) {
        nombres[c.other] = nombres.at(c.path);
        nombres.erase(c.path);
      }
      break;
    default:
      break;
  }
}

// What the first `punto` changes did, with nothing lost: each file's bytes
// and how many of them are flushed, and how many of each disk's folder
// changes are sure to be on it.
struct Run {
  std::vector<Inode> inodes;
  Names inicio;                              // the files before, by path
  std::vector<std::size_t> inodoDe;          // per change: the file it creates
  std::vector<int> discoDe;                  // per change: its disk, -1 for none
  std::vector<std::size_t> puesto;           // per change: its place in its disk's order
  std::vector<std::size_t> hechos, seguros;  // per disk
  Names nombres;
  std::set<std::string> carpetas;
};

// `punto` must not exceed the number of changes. A handle (`c.file`) maps to the inode of its
// latest kCreate, and a write or flush through a handle no create opened is ignored.
Run Replay(const DiskState& antes, const std::vector<RecordedChange>& cambios, std::size_t punto,
           const std::vector<std::string>& discos) {
  Run r;
  for (const auto& [path, bytes] : antes.files) {
    r.inicio[path] = r.inodes.size();
    r.inodes.push_back({bytes, bytes.size()});
  }
  r.nombres = r.inicio;
  r.carpetas = antes.folders;
  r.hechos.assign(discos.size(), 0);
  r.seguros.assign(discos.size(), 0);
  std::map<std::intptr_t, std::size_t> abiertos;
  std::vector<std::vector<std::size_t>> orden(discos.size());  // per disk: its changes
  for (std::size_t i = 0; i < punto; ++i) {
    const RecordedChange& c = cambios[i];
    r.inodoDe.push_back(0);
    r.discoDe.push_back(-1);
    r.puesto.push_back(0);
    if (c.operation == FileOperation::kCreate) {
      r.inodoDe[i] = r.inodes.size();
      r.inodes.emplace_back();
      abiertos[c.file] = r.inodoDe[i];
    }
    if (ChangesAFolder(c.operation)) {
      const int d = DiskOf(c.path, discos);
      r.discoDe[i] = d;
      if (d >= 0) {
        // Places count from 0, so a Choice keeping n changes of disk d keeps those whose place is
        // below n; hechos[d] ends as every folder change of the disk.
        r.puesto[i] = orden[d].size();
        orden[d].push_back(i);
        r.hechos[d] = orden[d].size();
      }
      Apply(c, r.inodoDe[i], r.nombres, r.carpetas);
    } else if (c.operation == FileOperation::kWrite) {
      if (abiertos.contains(c.file)) r.inodes[abiertos.at(c.file)].bytes += c.bytes;
    } else if (c.operation == FileOperation::kFlush) {
      std::optional<std::size_t> inodo;
      // A flush names its file either by handle, when the path is empty, or by path.
      if (c.path.empty() && abiertos.contains(c.file)) inodo = abiertos.at(c.file);
      if (!c.path.empty() && r.nombres.contains(c.path)) inodo = r.nombres.at(c.path);
      if (inodo) r.inodes[*inodo].durable = r.inodes[*inodo].bytes.size();
    } else if (c.operation == FileOperation::kFlushFolder) {
      // The folder's last change is on the disk, and every change of its
      // disk before it.
      const int d = DiskOf(c.path, discos);
      if (d < 0) continue;
      // Searches back for the disk's latest change whose entry (its path, or the other name of a
      // rename or link) sits directly in the flushed folder. That change and every earlier one of
      // the disk count as sure, and `max` keeps a larger earlier mark. Example: with changes 0 to
      // 4 on the disk and change 2 last in the folder, seguros becomes 3.
      for (std::size_t k = orden[d].size(); k-- > 0;) {
        const RecordedChange& e = cambios[orden[d][k]];
        if (Parent(e.path) == c.path || (!e.other.empty() && Parent(e.other) == c.path)) {
          r.seguros[d] = std::max(r.seguros[d], k + 1);
          break;
        }
      }
    }
  }
  return r;
}

// Scrambles the bits of x so that nearby seeds give unrelated values, while the same input always
// gives the same output and the sample stays repeatable.
std::uint64_t Mix(std::uint64_t x) {
  x ^= x >> 33;
  x *= 0xff51afd7ed558ccdULL;
  x ^= x >> 33;
  x *= 0xc4ceb9fe1a85ec53ULL;
  return x ^ (x >> 33);
}

}  // namespace

// The root is listed as a folder even when empty; entries that are neither folders nor regular
// files are left out.
DiskState StateOf(const fs::path& raiz) {
  DiskState s;
  s.folders.insert(Norm(raiz));
  for (const auto& e : fs::recursive_directory_iterator(raiz)) {
    if (e.is_directory()) s.folders.insert(Norm(e.path()));
    if (e.is_regular_file()) s.files[Norm(e.path())] = ReadWholeFile(e.path());
  }
  return s;
}

// The paths in `estado` are whole paths, so it must have been taken under this same `raiz`.
// Folders come first so that every file's folder exists when the file is written.
void Restore(const DiskState& estado, const fs::path& raiz) {
  fs::remove_all(raiz);
  for (const std::string& carpeta : estado.folders) fs::create_directories(carpeta);
  for (const auto& [path, bytes] : estado.files) WriteWholeFile(path, bytes);
}

// Installs the static See as the platform's file observer; since See reaches the recorder through
// `recording`, a second live recorder would take over from the first.
ChangeRecorder::ChangeRecorder(Links enlaces, std::vector<fs::path> discos) : enlaces_(enlaces) {
  for (const fs::path& d : discos) discos_.push_back(Norm(d));
  recording = this;
  platform::SetFileObserver(&ChangeRecorder::See);
}

ChangeRecorder::~ChangeRecorder() {
  platform::SetFileObserver(nullptr);
  recording = nullptr;
}

// Runs for each file operation while recording, and stores a missing path as an empty string. A
// link refused by the Links rule is not recorded, and its error code goes back to the observer's
// caller in place of success.
std::error_code ChangeRecorder::See(const platform::FileChange& c) {
  ChangeRecorder& r = *recording;
  RecordedChange e{c.operation, c.path ? Norm(*c.path) : "", c.other ? Norm(*c.other) : "", c.file,
                   std::string(c.bytes)};
  if (c.operation == FileOperation::kLink) {
    if (r.enlaces_ == Links::kNowhere)
      return std::make_error_code(std::errc::operation_not_permitted);
    if (r.enlaces_ == Links::kWithinDisk && DiskOf(e.path, r.discos_) != DiskOf(e.other, r.discos_))
      return std::make_error_code(std::errc::cross_device_link);
  }
  r.cambios_.push_back(std::move(e));
  return {};
}

PowerCutModel::PowerCutModel(DiskState antes, std::vector<RecordedChange> cambios,
                             std::vector<fs::path> discos)
    : antes_(std::move(antes)), cambios_(std::move(cambios)) {
  for (const fs::path& d : discos) discos_.push_back(Norm(d));
}

// kept = hechos keeps every folder change, and data 2 keeps every written byte.
DiskState PowerCutModel::Whole(std::size_t punto) const {
  const Run r = Replay(antes_, cambios_, punto, discos_);
  Choice todo{r.hechos, 2, 0};
  return Build(punto, todo);
}

// Starts again from the state before and applies only the folder changes each disk keeps; changes
// on no disk are never applied here. Each name gets its inode's flushed bytes plus none, half
// (rounded down) or all of the rest: 10 written, 4 flushed and data 1 give 4 + 3 = 7. A file whose
// creating change is dropped has no name and so is absent.
DiskState PowerCutModel::Build(std::size_t punto, const Choice& c) const {
  const Run r = Replay(antes_, cambios_, punto, discos_);
  Names nombres = r.inicio;
  std::set<std::string> carpetas = antes_.folders;
  for (std::size_t i = 0; i < punto; ++i) {
    const int d = r.discoDe[i];
    if (d < 0 || r.puesto[i] >= c.kept[d]) continue;
    Apply(cambios_[i], r.inodoDe[i], nombres, carpetas);
  }
  DiskState s;
  s.folders = carpetas;
  for (const auto& [path, inodo] : nombres) {
    const Inode& f = r.inodes[inodo];
    const std::size_t perdidos = f.bytes.size() - f.durable;
    int modo = c.data;
    // In mixed mode each inode draws its own mode 0, 1 or 2 from the seed, so files in one state
    // can be cut differently.
    if (modo == 3) modo = static_cast<int>(Mix(c.seed ^ (inodo * 0x9e3779b97f4a7c15ULL)) % 3);
    const std::size_t largo = f.durable + (modo == 0 ? 0 : modo == 1 ? perdidos / 2 : perdidos);
    s.files[path] = f.bytes.substr(0, largo);
  }
  return s;
}

// The choices, in order: all folder changes or only the sure ones, each with unflushed bytes lost
// or kept; then, with more than one disk, each disk alone back at its sure mark; then three seeded
// mixes. A built state equal to an earlier one is dropped, and the order is kept.
std::vector<DiskState> PowerCutModel::CutsAt(std::size_t punto) const {
  const Run r = Replay(antes_, cambios_, punto, discos_);
  std::vector<Choice> elegidos;
  for (int data : {0, 2}) {
    elegidos.push_back({r.hechos, data, 0});
    elegidos.push_back({r.seguros, data, 0});
  }
  // Each disk alone at its last flush, the other whole.
  for (std::size_t d = 0; d < discos_.size() && discos_.size() > 1; ++d) {
    Choice c{r.hechos, 0, 0};
    c.kept[d] = r.seguros[d];
    elegidos.push_back(c);
  }
  for (std::uint64_t v = 0; v < 3; ++v) {
    // Each mix starts every disk at its sure mark and keeps a seeded number of the changes after
    // it: hechos 5 and seguros 2 give 2 to 5 kept. The seed depends only on punto and v, so a
    // point always gets the same sample.
    Choice c{r.seguros, 3, Mix(punto * 31 + v + 1)};
    for (std::size_t d = 0; d < discos_.size(); ++d) {
      const std::size_t margen = r.hechos[d] - r.seguros[d];
      c.kept[d] += margen == 0 ? 0 : Mix(c.seed + d) % (margen + 1);
    }
    elegidos.push_back(c);
  }
  std::vector<DiskState> estados;
  for (const Choice& c : elegidos) {
    DiskState s = Build(punto, c);
    if (std::find(estados.begin(), estados.end(), s) == estados.end())
      estados.push_back(std::move(s));
  }
  return estados;
}

}  // namespace velmora::testing::faults
