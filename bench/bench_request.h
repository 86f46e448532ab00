#pragma once
// The request of the benchmarks' runs, which run without a window
// (UnattendedDialogs): it names the document and answers the questions as a
// user who follows the advice: only the chosen template ("No"), and idle
// groups and teachers removed ("Sí"); a solution older than the export is
// taken ("Sí"). The template chooser's answer is worked out before the
// timing: it is the user's part of the run, not the conversion's.
#include <filesystem>

#include "run/questions.h"
#include "run/run_request.h"

namespace velmora::bench {

inline RunRequest BenchRequest(const std::filesystem::path& document,
                               const std::filesystem::path& xtemp) {
  RunRequest request;
  request.document = document;
  request.xtemp = xtemp;
  request.answers = {{Question::SeveralTemplates, Answer::No},
                        {Question::QuitarSinClases, Answer::Yes},
                        {Question::EarlierSolution, Answer::Yes}};
  return request;
}

}  // namespace velmora::bench
