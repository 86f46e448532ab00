// What both systems share of the interface's texts: where the catalogs are,
// and the numbered places of a message.
#include <system_error>

#include "formats/files/platform.h"
#include "formats/i18n/translate.h"

namespace velmora {

std::filesystem::path ProgramLocaleFolder() {
  const std::filesystem::path program = platform::ProgramFolder();
  const std::filesystem::path candidates[] = {program / "locale", program.parent_path() / "locale",
                                              program.parent_path() / "share" / "locale"};
  // The first candidate that holds the Valencian catalog wins. For a program in /usr/bin, the
  // candidates are /usr/bin/locale, /usr/locale and /usr/share/locale.
  for (const std::filesystem::path& folder : candidates) {
    std::error_code ec;
    if (std::filesystem::is_regular_file(folder / "ca@valencia" / "LC_MESSAGES" / "velmora.mo", ec))
      return folder;
  }
  // With no catalog found, "locale" beside the program is returned, so the texts stay in
  // Castilian.
  return candidates[0];
}

void StartInterfaceLanguage() {
  SetInterfaceLanguage(SystemLanguage(), ProgramLocaleFolder());
}

std::string FormatArguments(std::string_view pattern, const std::vector<std::string>& arguments) {
  std::string text;
  text.reserve(pattern.size());
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] == '{') {
      std::size_t end = i + 1;
      std::size_t number = 0;
      // At most three digits are read, because end - i stays under 4.
      while (end < pattern.size() && pattern[end] >= '0' && pattern[end] <= '9' && end - i < 4)
        number = number * 10 + static_cast<std::size_t>(pattern[end++] - '0');
      // A brace not followed by a valid argument number is copied as is: "{0}", "{}" and an
      // unclosed "{1" stay literal, and "{2}" with one argument is kept. "{12}" with twelve
      // arguments gives arguments[11].
      if (end > i + 1 && end < pattern.size() && pattern[end] == '}' && number >= 1 &&
          number <= arguments.size()) {
        // Argument text is appended without being scanned again, so braces inside an argument are
        // never replaced.
        text += arguments[number - 1];
        i = end;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

}  // namespace velmora
