#include "app/screenshots/sample_export.h"

#include <QDir>
#include <exception>

#include "app/qt_text.h"
#include "run/questions.h"
#include "run/run_request.h"
#include "run/unattended_dialogs.h"
#include "to_tabulix/exportar.h"

namespace velmora {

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
  // The answers of a user who follows the advice: only the chosen template
  // ("No"), idle groups and teachers removed ("Sí").
  request.answers = {{Question::SeveralTemplates, Answer::No},
                        {Question::QuitarSinClases, Answer::Yes}};
  UnattendedDialogs windows;
  try {
    return ConvertToTabulix(request, windows).end == RunEnd::Finished;
  } catch (const std::exception&) {
    return false;
  }
}

}  // namespace velmora
