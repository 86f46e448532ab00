#pragma once
// The options of one command: "--name value", "--name=value" or a bare flag,
// and the positional arguments in order. Texts stay as given (UTF-8).
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace velmora::cli {

using Args = std::vector<std::string>;

// A wrong command line: the command shows its usage and exits with status 2.
class UsageError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct ParsedOptions {
  std::vector<std::string> positional;
  std::map<std::string, std::string> values;
  std::set<std::string> flags;
  bool help = false;  // --help or -h

  std::optional<std::string> Value(const std::string& name) const;
  bool Flag(const std::string& name) const { return flags.count(name) > 0; }
  // The one positional argument, a file's path; none or more than one is the
  // usage error `missing`.
  std::filesystem::path OnlyPath(const std::string& missing) const;
};

// `withValue` and `flags` name the options (with their dashes) the command
// knows. Throws UsageError for any other option, a missing value or an
// option given twice.
ParsedOptions ParseOptions(const Args& args, const std::set<std::string>& withValue,
                           const std::set<std::string>& flags);

// The language combo's text for --idioma: "valenciano" (or "valencià",
// "VALENCIÁ") and "castellano", in any case. Throws UsageError otherwise.
std::string LanguageText(const std::string& option);

}  // namespace velmora::cli
