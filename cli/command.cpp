#include "cli/command.h"

#include <algorithm>
#include <cstdio>
#include <set>

#include "formats/text/unicode.h"

namespace velmora::cli {

namespace {

std::string OptionText(const Option& option) {
  std::string text(option.name);
  if (!option.value.empty()) text += " " + std::string(option.value);
  return text;
}

}  // namespace

const Option kHelpOption{"--help", "", {"Muestra esta ayuda"}};

const Option kXtempOption{
    "--xtemp",
    "CARPETA",
    {"Carpeta de trabajo de Tabulix (si no: VELMORA_XTEMP,", "C:\\XTEMP en Windows; en Linux,",
     "$WINEPREFIX/drive_c/XTEMP o ~/.wine/drive_c/XTEMP)"}};

std::string Command::Synopsis() const {
  std::string text(d_.name);
  if (!d_.arguments.empty()) text += " " + std::string(d_.arguments);
  return text;
}

std::string Command::Usage() const {
  std::string usage = "Uso: velmora-cli " + Synopsis();
  if (!d_.options.empty()) usage += " [opciones]";
  usage += "\n\n" + std::string(d_.description);
  if (d_.options.empty()) return usage;

  std::vector<Option> listed = d_.options;
  listed.push_back(kHelpOption);
  std::size_t width = 0;
  for (const Option& o : listed) width = std::max(width, CharacterCount(OptionText(o)));
  const std::string indent(2 + width + 3, ' ');
  usage += "\nOpciones:\n";
  for (const Option& o : listed) {
    const std::string text = OptionText(o);
    usage += "  " + text + std::string(width + 3 - CharacterCount(text), ' ');
    for (std::size_t i = 0; i < o.help.size(); ++i)
      usage += (i > 0 ? indent : "") + std::string(o.help[i]) + "\n";
  }
  return usage;
}

int Command::Main(const Args& args) const {
  const std::string usage = Usage();
  try {
    std::set<std::string> withValue, flags;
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
