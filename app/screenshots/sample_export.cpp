#include "app/screenshots/sample_export.h"

#include <QDir>
#include <exception>

#include "app/qt_text.h"
#include "run/dialogs.h"
#include "run/questions.h"
#include "run/run_state.h"
#include "run/templates.h"
#include "to_tabulix/exportar.h"

namespace velmora {
namespace {

// The answers of a user who follows the advice: only the chosen template
// ("No"), idle groups and teachers removed ("Sí").
class AdvisedAnswers : public Dialogs {
 public:
  explicit AdvisedAnswers(std::filesystem::path file) : file_(std::move(file)) {}

  std::optional<std::filesystem::path> ChooseXmlFile() override { return file_; }
  TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                int tag) override {
    return ElegirPlantilla(document, std::nullopt, idioma, tag);
  }
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override {
    return current;
  }
  Answer Confirm(const AskedQuestion& question) override {
    return question.question == Question::VariasPlantillas ? Answer::No : Answer::Yes;
  }
  void Inform(const std::string&, const Report*) override {}
  void SetHourglass(bool) override {}
  void CloseMainWindow() override {}

 private:
  std::filesystem::path file_;
};

}  // namespace

std::time_t SampleMoment() {
  std::tm t{};
  t.tm_mday = 13;
  t.tm_mon = 11;
  t.tm_year = 2026 - 1900;
  t.tm_hour = 10;
  t.tm_min = 42;
  t.tm_sec = 5;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

bool ExportSample(const QString& school, const QString& xtemp, std::time_t cuando) {
  if (!QDir().mkpath(xtemp)) return false;
  RunState state;
  state.xtemp = ToPath(xtemp);
  state.clock = [cuando] { return cuando; };
  AdvisedAnswers answers(ToPath(school));
  try {
    BExportarClick(state, answers);
  } catch (const std::exception&) {
    return false;
  }
  return state.resultCode == 1;
}

}  // namespace velmora
