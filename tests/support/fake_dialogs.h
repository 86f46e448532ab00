#pragma once
// A scripted stand-in for the windows: answers come from queues and, for the
// questions, a map set by the test; everything that was asked or shown is
// recorded.
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "ui/desktop_dialogs.h"

namespace velmora {

// A question in a test's failure message: the start of its words.
inline void PrintTo(Question question, std::ostream* os) {
  *os << "«" << DeclarationOf(question).text.substr(0, 40) << "…»";
}

}  // namespace velmora

namespace velmora::testing {

class FakeDialogs : public DesktopDialogs {
 public:
  // Answers, taken in order. An empty queue gives: no file (cancel), the
  // template chooser's own choice (see onTemplate) and the year unchanged. A
  // year of std::nullopt closes the year chooser without Continuar.
  std::deque<std::optional<std::filesystem::path>> files;
  std::deque<std::optional<std::string>> years;
  // The answer to each question, every time it is asked; a question not in
  // the map is closed without an answer (Answer::Closed).
  std::map<Question, Answer> answers;
  // Called for the template chooser; when empty, the chooser is answered with
  // `templateChoice`.
  std::function<TemplateChoice(const std::filesystem::path&, const std::string&, int)> onTemplate;
  TemplateChoice templateChoice;
  // Called while a run's final message shows its report, as the user would
  // act on it before closing it.
  std::function<void(const Report&)> onReport;

  // What happened, in order.
  std::vector<Question> questions;         // the questions asked
  std::vector<std::string> questionTexts;  // their texts, as a window shows them
  std::vector<std::string> messages;       // texts of Inform
  std::vector<int> templateTags;           // tags the template chooser was shown with
  std::vector<std::string> yearsShown;     // CursoDestino when the year chooser opened
  std::vector<bool> hourglass;             // every SetHourglass call
  int closed = 0;                          // CloseMainWindow calls
  int fileDialogs = 0;

  std::optional<std::filesystem::path> ChooseXmlFile() override;
  TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                int tag) override;
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override;
  Answer Confirm(const AskedQuestion& asked) override;
  void Inform(const std::string& text, const Report* report) override;
  void SetHourglass(bool on) override;
  void CloseMainWindow() override;
};

}  // namespace velmora::testing
