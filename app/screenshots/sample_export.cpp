#include "app/screenshots/sample_export.h"

#include <QDir>
#include <exception>

#include "app/qt_text.h"
#include "run/dialogs.h"
#include "run/questions.h"
#include "run/run_request.h"
#include "run/templates.h"
#include "to_tabulix/exportar.h"

namespace velmora {
namespace {

// The answers of a user who follows the advice: only the chosen template
// ("No"), idle groups and teachers removed ("Sí"). The request names the
// document.
class AdvisedAnswers : public Dialogs {
 public:
  std::optional<std::filesystem::path> ChooseXmlFile() override { return std::nullopt; }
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
  RunRequest request;
  request.document = ToPath(school);
  request.xtemp = ToPath(xtemp);
  request.clock = [cuando] { return cuando; };
  AdvisedAnswers answers;
  try {
    return ConvertToTabulix(request, answers).end == RunEnd::Finished;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace velmora
