/*
 * Builds each command's usage text from its declaration and runs it. Main reads the arguments with
 * the declared options and prints the usage for --help. Any UsageError from reading or running
 * becomes its reason, the usage and status 2.
 */
#include "cli/command.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "formats/text/unicode.h"

namespace velmora::cli {

namespace {

std::string OptionText(const Option& option) {
  std::string text(option.name);
  // A flag shows only its name, while an option with a value adds its translated placeholder, as
  // in "--xtemp CARPETA".
  if (!option.value.empty()) text += " " + Tr(option.value);
  return text;
}

}  // namespace

const Option kHelpOption{"--help", "", {N_("Muestra esta ayuda")}};

const Option kXtempOption{"--xtemp",
                          N_("CARPETA"),
                          {N_("Carpeta de trabajo de Tabulix (si no: VELMORA_XTEMP,"),
                           N_("C:\\XTEMP en Windows; en Linux,"),
                           N_("$WINEPREFIX/drive_c/XTEMP o ~/.wine/drive_c/XTEMP)")}};

std::string Command::Synopsis() const {
  std::string text(d_.name);
  if (!d_.arguments.empty()) text += " " + Tr(d_.arguments);
  return text;
}

std::string Command::Usage() const {
  std::string usage = Format(
      d_.options.empty() ? Tr("Uso: velmora-cli {1}") : Tr("Uso: velmora-cli {1} [opciones]"),
      Synopsis());
  usage += "\n\n" + Tr(d_.description);
  // A command without options lists none, not even --help.
  if (d_.options.empty()) return usage;

  std::vector<Option> listed = d_.options;
  // --help is listed last, though no declaration holds it.
  listed.push_back(kHelpOption);
  std::size_t width = 0;
  for (const Option& o : listed) width = std::max(width, CharacterCount(OptionText(o)));
  // Help lines after the first start under it: two spaces, the widest option text, then three
  // spaces. With "--xtemp CARPETA" widest at 15 characters, that is 20 spaces.
  const std::string indent(2 + width + 3, ' ');
  usage += "\n" + Tr("Opciones:") + "\n";
  for (const Option& o : listed) {
    const std::string text = OptionText(o);
    usage += "  " + text + std::string(width + 3 - CharacterCount(text), ' ');
    for (std::size_t i = 0; i < o.help.size(); ++i)
      usage += (i > 0 ? indent : "") + Tr(o.help[i]) + "\n";
  }
  return usage;
}

int Command::Main(const Args& args) const {
  const std::string usage = Usage();
  try {
    std::set<std::string> withValue, flags;
    // An option with a placeholder takes a value, and one without is a flag.
    for (const Option& o : d_.options)
      (o.value.empty() ? flags : withValue).insert(std::string(o.name));
    const ParsedOptions options = ParseOptions(args, withValue, flags);
    if (options.help) {
      std::fputs(usage.c_str(), stdout);
      return 0;
    }
    return Run(options);
  } catch (const UsageError& e) {
    std::fprintf(stderr, "%s\n\n%s", e.what(), usage.c_str());
    return 2;
  }
}

}  // namespace velmora::cli
