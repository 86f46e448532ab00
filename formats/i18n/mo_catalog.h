#pragma once
// A compiled gettext catalog (.mo file) read whole: its texts and their
// translations. The Windows programs translate through it; see
// translate_windows.cpp for why they do not carry libintl.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace velmora {

class MoCatalog {
 public:
  // The catalog in `bytes` (either byte order). A file that is not a
  // catalog, or whose tables point outside it, is an Error naming `origin`.
  static MoCatalog FromBytes(std::string_view bytes, const std::string& origin);
  // The catalog in `file`; an empty one when there is no such file.
  static MoCatalog FromFile(const std::filesystem::path& file);

  // The translation of `text`; none when the catalog lacks it or leaves it
  // empty. For a text with a plural, its first form.
  std::optional<std::string_view> Find(std::string_view text) const;
  std::size_t Size() const { return translations_.size(); }

 private:
  std::unordered_map<std::string, std::string> translations_;
};

}  // namespace velmora
