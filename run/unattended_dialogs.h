#pragma once
// The windows of a run that nobody watches (the benchmarks, the fuzz
// targets, the pictures of the manual): the request names the document and
// answers the questions; the template chooser hands back the choice given,
// or its own first choice; the school year stays; nothing is shown.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "run/dialogs.h"
#include "run/templates.h"

namespace velmora {

class UnattendedDialogs : public Dialogs {
 public:
  explicit UnattendedDialogs(std::optional<TemplateChoice> choice = std::nullopt)
      : choice_(std::move(choice)) {}

  std::optional<std::filesystem::path> ChooseXmlFile() override { return std::nullopt; }
  TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                int tag) override {
    return choice_ ? *choice_ : RunTemplateChooser(document, std::nullopt, idioma, tag);
  }
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override {
    return current;
  }
  // A question the request did not answer is closed unanswered.
  Answer Confirm(const AskedQuestion&) override { return Answer::Closed; }
  void Inform(const std::string&, const Report*) override {}
  void SetHourglass(bool) override {}

 private:
  std::optional<TemplateChoice> choice_;
};

}  // namespace velmora
