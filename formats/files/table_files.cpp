// FilesOfTable, the same on every system: it lists the folder through
// FolderEntries.
#include <algorithm>

#include "formats/files/file_bytes.h"
#include "formats/files/platform.h"
#include "formats/text/ascii_case.h"

namespace velmora::platform {

// Data files come first, then index files, each in the sorted order FilesOfTable gives them.
std::vector<std::filesystem::path> TableFiles::All() const {
  std::vector<std::filesystem::path> all = data;
  all.insert(all.end(), index.begin(), index.end());
  return all;
}

// Matches the stem followed by .DBF or .MDX with case ignored, so stem "clients" matches
// "Clients.dbf" and "CLIENTS.MDX".
bool IsFileOfTable(std::string_view name, std::string_view stem) {
  const std::string upper = UpperAZ(stem);
  return EqualIgnoringCaseAZ(name, upper + ".DBF") || EqualIgnoringCaseAZ(name, upper + ".MDX");
}

TableFiles FilesOfTable(const std::filesystem::path& folder, std::string_view stem) {
  const std::string dbf = UpperAZ(stem) + ".DBF";
  const std::string mdx = UpperAZ(stem) + ".MDX";
  TableFiles files;
  for (const std::filesystem::path& entry : FolderEntries(folder)) {
    const std::string name = UpperAZ(PathText(entry));
    // On a case-sensitive folder, several spellings can match, so each list may hold more than one
    // file.
    if (name == dbf) files.data.push_back(folder / entry);
    if (name == mdx) files.index.push_back(folder / entry);
  }
  // Sorted because FolderEntries gives no particular order.
  std::sort(files.data.begin(), files.data.end());
  std::sort(files.index.begin(), files.index.end());
  return files;
}

}  // namespace velmora::platform
