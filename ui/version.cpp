/*
 * Joins the label's prefix and VELMORA_VERSION as adjacent literals at compile time.
 */
#include "ui/version.h"

namespace velmora::ui {

std::string VersionLabel() {
  return "Velmora para TB22 V-" VELMORA_VERSION;
}

}  // namespace velmora::ui
