#pragma once
// The reports that the screenshots and the window tests show: a finished
// run of each direction as a head of studies meets it. Their lines are made
// by the code that makes a run's report (the names of the items, the tables
// and the reasons), so that they read as a real run's do.
#include <QString>

#include "run/report.h"

namespace velmora {

// ITACA to Tabulix: rows per table, two sessions left out and two to look at.
Report SampleReport(const QString& school);

// Tabulix to ITACA: the result's path, sessions written, a row to look at,
// one left out and three that Tabulix did not place.
Report SampleImportReport(const QString& school);

}  // namespace velmora
