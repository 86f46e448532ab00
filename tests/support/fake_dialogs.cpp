/*
 * Each call records what it was asked or shown in the public fields before it answers, so a test
 * can check both the answers and the order of calls. Files and years are taken from the front of
 * their queues, one per call. Questions are answered from the map, and the template chooser is
 * answered by the test's callback when one is set.
 */
#include "tests/support/fake_dialogs.h"

#include "itaca/centro_reader.h"

namespace velmora::testing {

std::optional<std::filesystem::path> FakeDialogs::ChooseXmlFile() {
  ++fileDialogs;
  // The call is counted even when the queue is empty, and an empty queue gives no file, as a
  // cancelled dialog would.
  if (files.empty()) return std::nullopt;
  auto f = files.front();
  files.pop_front();
  return f;
}

TemplateChoice FakeDialogs::ChooseTemplate(const Centro& document, const std::string& idioma,
                                           int tag) {
  templateTags.push_back(tag);
  if (onTemplate) return onTemplate(document.file, idioma, tag);
  return templateChoice;
}

std::optional<std::string> FakeDialogs::ChooseSchoolYear(const std::string& current) {
  yearsShown.push_back(current);
  // With no scripted year, the chooser returns the year it was opened with, so the run keeps it
  // unchanged.
  if (years.empty()) return current;
  auto y = years.front();
  years.pop_front();
  return y;
}

Answer FakeDialogs::Confirm(const AskedQuestion& asked) {
  questions.push_back(asked.question);
  // Building the text through QuestionText means a question whose marks lack values throws here,
  // as the real window would fail.
  questionTexts.push_back(QuestionText(asked));
  const auto answer = answers.find(asked.question);
  // A question missing from the map is answered Closed every time it is asked.
  return answer == answers.end() ? Answer::Closed : answer->second;
}

void FakeDialogs::Inform(const std::string& text, const Report* report) {
  messages.push_back(text);
  // onReport runs only for messages that carry a report, and only when the test set it.
  if (report != nullptr && onReport) onReport(*report);
}

void FakeDialogs::SetHourglass(bool on) {
  hourglass.push_back(on);
}

void FakeDialogs::CloseMainWindow() {
  ++closed;
}

}  // namespace velmora::testing
