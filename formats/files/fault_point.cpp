/*
 * Holds one process-wide hook and calls it at each point, when set.
 */
#include "formats/files/fault_point.h"

namespace velmora::fault {

namespace {
Hook hook = nullptr;
}

void SetHook(Hook h) {
  hook = h;
}

void Point(const char* point) {
  if (hook != nullptr) hook(point);
}

}  // namespace velmora::fault
