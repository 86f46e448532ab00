#pragma once
// Answers without a window, for the benchmarks of both runs. The template
// chooser's answer is worked out before the timing: it is the user's part of
// the run, not the conversion's. The questions are answered as a user who
// follows the advice: only the chosen template ("No"), and idle groups and
// teachers removed ("Sí"); a solution older than the export is taken ("Sí").
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "run/dialogs.h"
#include "run/questions.h"

namespace velmora::bench {

class BenchDialogs : public Dialogs {
 public:
  BenchDialogs(std::filesystem::path file, TemplateChoice choice)
      : file_(std::move(file)), choice_(std::move(choice)) {}

  std::optional<std::filesystem::path> ChooseXmlFile() override { return file_; }
  TemplateChoice ChooseTemplate(const Centro&, const std::string&, int) override { return choice_; }
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override {
    return current;
  }
  Answer Confirm(const AskedQuestion& asked) override {
    switch (asked.question) {
      case Question::VariasPlantillas:
        return Answer::No;
      case Question::QuitarSinClases:
      case Question::SolucionAnterior:
        return Answer::Yes;
    }
    return Answer::Closed;
  }
  void Inform(const std::string&, const Report*) override {}
  void SetHourglass(bool) override {}
  void CloseMainWindow() override {}

 private:
  std::filesystem::path file_;
  TemplateChoice choice_;
};

}  // namespace velmora::bench
