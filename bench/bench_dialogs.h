#pragma once
// Runs without a window, for the benchmarks of both runs. The request names
// the document and answers the questions as a user who follows the advice:
// only the chosen template ("No"), and idle groups and teachers removed
// ("Sí"); a solution older than the export is taken ("Sí"). The template
// chooser's answer is worked out before the timing: it is the user's part of
// the run, not the conversion's.
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "run/dialogs.h"
#include "run/questions.h"
#include "run/run_request.h"

namespace velmora::bench {

inline RunRequest BenchRequest(const std::filesystem::path& document,
                               const std::filesystem::path& xtemp) {
  RunRequest request;
  request.document = document;
  request.xtemp = xtemp;
  request.respuestas = {{Question::VariasPlantillas, Answer::No},
                        {Question::QuitarSinClases, Answer::Yes},
                        {Question::SolucionAnterior, Answer::Yes}};
  return request;
}

class BenchDialogs : public Dialogs {
 public:
  explicit BenchDialogs(TemplateChoice choice) : choice_(std::move(choice)) {}

  // Never asked: the request names the document and answers the questions.
  std::optional<std::filesystem::path> ChooseXmlFile() override { return std::nullopt; }
  Answer Confirm(const AskedQuestion&) override { return Answer::Closed; }

  TemplateChoice ChooseTemplate(const Centro&, const std::string&, int) override { return choice_; }
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override {
    return current;
  }
  void Inform(const std::string&, const Report*) override {}
  void SetHourglass(bool) override {}

 private:
  TemplateChoice choice_;
};

}  // namespace velmora::bench
