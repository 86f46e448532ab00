#pragma once
// An export of a school into a working folder, without windows, for the
// pictures that show what undo offers afterwards.
#include <QString>
#include <ctime>

namespace velmora {

// Exports `school` into `xtemp` (made when missing) on its first template,
// as a user who follows the questions' advice, at `cuando`. False when the
// run did not go through.
// When the sample export ran: 13/12/2026 10:42, local time, as the pictures
// and the window tests name it.
std::time_t SampleMoment();

bool ExportSample(const QString& school, const QString& xtemp, std::time_t cuando);

}  // namespace velmora
