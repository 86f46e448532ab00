#pragma once
// The language combo's text, as a user may type it. The combo is editable,
// and "valencià" typed in small letters would otherwise take Castilian names
// and Valencian days; the windows take the two values whatever their letter
// case and accents, and refuse any other text before a run starts.
#include <optional>
#include <string>
#include <string_view>

namespace velmora {

// kValencia or kCastellano for the text (CP1252) without regard to letter
// case, accents and the blanks around it; nothing for any other text.
std::optional<std::string> RecognisedLanguage(std::string_view texto);

// The message for a text that is neither (UTF-8).
std::string InvalidLanguageMessage(std::string_view texto);

}  // namespace velmora
