// A file of the run layer that includes headers of the layers below it: it
// compiles, so that the failure of reaches_up.cpp is the layers' doing.
#include "formats/text/text.h"
#include "run/report.h"
#include "tabulix/run_journal.h"

int ReachesDown() {
  return 0;
}
