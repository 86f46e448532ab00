#pragma once
// The power-cut model of the power-cut test (corte_de_luz_posix_test.cpp,
// where the model is described): a run's changes to files and folders,
// recorded through the operating-system interface's observer, and the states
// of the disk a power cut may leave after any number of them.
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "formats/files/file_operations.h"

namespace velmora::testing::faults {

// Folders and files (with their bytes) under a root, by whole path.
struct DiskState {
  std::set<std::string> folders;
  std::map<std::string, std::string> files;
  bool operator==(const DiskState&) const = default;
};

// What is under `raiz` now, `raiz` included.
DiskState StateOf(const std::filesystem::path& raiz);
// Makes `raiz` hold exactly `estado`.
void Restore(const DiskState& estado, const std::filesystem::path& raiz);

struct RecordedChange {
  platform::FileOperation operation;
  std::string path, other;
  std::intptr_t file = -1;
  std::string bytes;
};

// How hard links fare while recording.
enum class Links {
  kEverywhere,  // as on ext4 or NTFS
  kNowhere,     // as on FAT and exFAT: every link fails
  kWithinDisk,  // only between folders of one disk
};

// Records every change while it lives; `discos` are the roots of the disks
// (a path is on the disk of the longest root it lies under).
class ChangeRecorder {
 public:
  ChangeRecorder(Links enlaces, std::vector<std::filesystem::path> discos);
  ~ChangeRecorder();
  ChangeRecorder(const ChangeRecorder&) = delete;
  ChangeRecorder& operator=(const ChangeRecorder&) = delete;
  std::vector<RecordedChange> Changes() const { return cambios_; }

 private:
  static std::error_code See(const platform::FileChange& c);
  Links enlaces_;
  std::vector<std::string> discos_;
  std::vector<RecordedChange> cambios_;
};

// The disk states a power cut may leave after the first `punto` of the
// recorded changes, starting from `antes`.
class PowerCutModel {
 public:
  PowerCutModel(DiskState antes, std::vector<RecordedChange> cambios,
                std::vector<std::filesystem::path> discos);
  std::size_t Points() const { return cambios_.size(); }
  // Every change up to `punto` on the disk, nothing lost.
  DiskState Whole(std::size_t punto) const;
  // A deterministic sample of the states a cut there may leave: the whole
  // state, every disk at its last flush with every unflushed byte lost, and
  // mixes between (each disk cut at some change after its last flush, each
  // file's unflushed bytes kept, lost, or cut half way).
  std::vector<DiskState> CutsAt(std::size_t punto) const;

 private:
  struct Choice {
    std::vector<std::size_t> kept;  // per disk: how many of its folder changes stay
    int data = 0;                   // 0 all unflushed bytes lost, 1 half, 2 kept, 3 mixed
    std::uint64_t seed = 0;
  };
  DiskState Build(std::size_t punto, const Choice& c) const;
  DiskState antes_;
  std::vector<RecordedChange> cambios_;
  std::vector<std::string> discos_;
};

}  // namespace velmora::testing::faults
