// A file of the formats layer that includes a header of a layer above it.
// It must not compile: the build gives each layer the headers of its own
// layer and of the layers below, nothing more.
#include "run/report.h"

int ReachesUp() {
  return 0;
}
