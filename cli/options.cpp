/*
 * Turns one command's argument list into a ParsedOptions: positional arguments in order, options
 * with values in a map, bare flags in a set, and a help mark. ParseOptions checks each argument
 * against the option names the command passes in. It throws UsageError for anything it cannot
 * place. OnlyPath and LanguageText then turn what was parsed into a path or a language text, also
 * throwing UsageError.
 */
#include "cli/options.h"

#include "formats/files/file_bytes.h"
#include "formats/i18n/translate.h"
#include "formats/text/text.h"
#include "run/run_request.h"

namespace velmora::cli {

std::optional<std::string> ParsedOptions::Value(const std::string& name) const {
  const auto it = values.find(name);
  if (it == values.end()) return std::nullopt;
  return it->second;
}

std::filesystem::path ParsedOptions::OnlyPath(const std::string& missing) const {
  if (positional.size() != 1) throw UsageError(Tr(missing));
  return PathFromUtf8(positional[0]);
}

ParsedOptions ParseOptions(const Args& args, const std::set<std::string>& withValue,
                           const std::set<std::string>& flags) {
  ParsedOptions o;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // --help or -h is taken anywhere in the list and does not stop parsing, so a later bad option
    // still throws.
    if (a == "--help" || a == "-h") {
      o.help = true;
      continue;
    }
    // A lone "-" and any argument not starting with a dash are positional.
    if (a.size() < 2 || a[0] != '-') {
      o.positional.push_back(a);
      continue;
    }
    std::string name = a;
    std::optional<std::string> value;
    // The split is at the first '=': "--idioma=a=b" gives the name "--idioma" and the value "a=b".
    if (const auto equals = a.find('='); equals != std::string::npos) {
      name = a.substr(0, equals);
      value = a.substr(equals + 1);
    }
    // An option given twice is refused rather than one of its values taken
    // in silence: "--plantilla MAT --plantilla VES" names two templates.
    if (withValue.count(name)) {
      if (!value) {
        if (i + 1 >= args.size()) throw UsageError(Format(Tr("Falta el valor de {1}"), name));
        // The next argument is taken as the value even when it starts with a dash.
        value = args[++i];
      }
      if (const auto before = o.values.find(name); before != o.values.end()) {
        throw UsageError(
            Format(Tr("La opción {1} se ha dado dos veces («{2}» y «{3}»); dé una sola"), name,
                   before->second, *value));
      }
      o.values[name] = *value;
    } else if (flags.count(name) && !value) {
      if (!o.flags.insert(name).second)
        throw UsageError(Format(Tr("La opción {1} se ha dado dos veces; dé una sola"), name));
    } else {
      throw UsageError(Format(Tr("Opción desconocida: {1}"), a));
    }
  }
  return o;
}

std::string LanguageText(const std::string& option) {
  // Both sides are compared as case-folded CP1252 bytes, so the accented spellings are converted
  // with Cp before folding.
  const std::string folded = FoldCase(Utf8ToCp1252(option));
  if (folded == FoldCase("valenciano") || folded == FoldCase(kValencia) ||
      folded == FoldCase(Cp("valencià"))) {
    return kValencia;
  }
  if (folded == FoldCase("castellano")) return kCastellano;
  throw UsageError(Format(Tr("Idioma desconocido: {1} (valenciano o castellano)"), option));
}

}  // namespace velmora::cli
