/*
 * Builds the text a question's window shows. It starts with the header line and CR LF when the
 * declaration is marked important, then copies the declared words, replacing each mark %1 to %9
 * with the asked value of the same number.
 */
#include "run/questions.h"

#include "formats/error.h"

namespace velmora {

std::string QuestionText(const AskedQuestion& asked) {
  const QuestionDeclaration& declared = DeclarationOf(asked.question);
  std::string text;
  if (declared.importante) text.append(kImportantHeader).append("\r\n");
  const std::string_view words = declared.text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Only '%' followed by a digit from 1 to 9 is a mark. "%0", "%%" and a '%' at the end are
    // copied as written.
    if (words[i] == '%' && i + 1 < words.size() && words[i + 1] >= '1' && words[i + 1] <= '9') {
      // The pre-increment skips the digit, so it is not copied. %1 takes values[0].
      const std::size_t n = static_cast<std::size_t>(words[++i] - '1');
      // Asking with fewer values than a mark's number throws. For example, %2 with one value.
      if (n >= asked.values.size())
        throw Error("Falta el valor " + std::to_string(n + 1) + " del texto de una pregunta");
      // A value shows its control characters escaped; the words keep their lines.
      text += VisibleText(asked.values[n]);
    } else {
      text += words[i];
    }
  }
  return text;
}

}  // namespace velmora
