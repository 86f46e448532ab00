#pragma once
// One command of velmora-cli: its name, its arguments, its options, and
// what it runs. The usage text is made from the same declarations that read
// the command line, so that the two cannot drift apart.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cli/options.h"
#include "formats/i18n/translate.h"

namespace velmora::cli {

// An option as the usage lists it: "--name VALUE" and its help, one text
// per line of the help's column.
struct Option {
  std::string_view name;   // with its dashes: "--xtemp"
  std::string_view value;  // the value's placeholder ("CARPETA"); empty for a flag
  std::vector<std::string_view> help;
};

// The texts of the declarations are Castilian, marked N_ for the catalog: the
// usage shows them in the interface language, the manual page as they are
// (velmora-cli-man sets no language).

// --xtemp, the working folder, as every command that touches the tables
// takes it.
extern const Option kXtempOption;
// --help, which every command takes.
extern const Option kHelpOption;

class Command {
 public:
  struct Declaration {
    std::string_view name;        // "exportar"
    std::string_view arguments;   // "DOC.xml"; empty when it takes none
    std::string_view summary;     // its line in the program's usage
    std::string description;      // the paragraph of its own usage, lines ended by "\n"
    std::vector<Option> options;  // --help not among them: every command takes it
  };

  explicit Command(Declaration declaration) : d_(std::move(declaration)) {}
  virtual ~Command() = default;
  Command(const Command&) = delete;
  Command& operator=(const Command&) = delete;

  std::string_view Name() const { return d_.name; }
  // The command as the program's usage lists it: "exportar DOC.xml".
  std::string Synopsis() const;
  std::string Summary() const { return Tr(d_.summary); }
  // The whole declaration, for the manual page.
  const Declaration& Declared() const { return d_; }
  // "Uso: velmora-cli exportar DOC.xml [opciones]", the description, and the
  // options with their help in a column.
  std::string Usage() const;

  // Reads the arguments after the command's name and runs it: prints the
  // usage for --help (status 0), or for a wrong command line with its reason
  // (status 2); otherwise the status of the run.
  int Main(const Args& args) const;

 protected:
  // The run, on the options read. A wrong value is a UsageError.
  virtual int Run(const ParsedOptions& options) const = 0;

 private:
  Declaration d_;
};

// Every command, in the order the program's usage lists them.
const std::vector<std::unique_ptr<Command>>& AllCommands();

}  // namespace velmora::cli
