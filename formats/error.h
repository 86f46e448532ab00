#pragma once
// The one exception type of the core. Its message is in Spanish, in UTF-8,
// ready to be shown to the user, and names the file, element, table or field
// at fault. Values that come from a document or a table (CP1252) are turned
// into UTF-8 before they go into a message (Cp1252ToUtf8). Whatever control
// characters they carry are shown escaped (VisibleText): a message is what
// its words say, on the lines they give, wherever it is shown.
#include <stdexcept>
#include <string>
#include <vector>

#include "formats/text/visible_text.h"

namespace velmora {

class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& message) : std::runtime_error(VisibleText(message)) {}
  // A message that lists its items, each on a line of its own under the
  // first, indented: each line shown as VisibleText shows it.
  Error(const std::string& first, const std::vector<std::string>& lines)
      : std::runtime_error(Lines(first, lines)) {}

 private:
  static std::string Lines(const std::string& first, const std::vector<std::string>& lines) {
    std::string message = VisibleText(first);
    for (const std::string& line : lines) message += "\n  " + VisibleText(line);
    return message;
  }
};

}  // namespace velmora
