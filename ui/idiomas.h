#pragma once
// The items of the language combo (ComboBoxValCast) of the main window and
// of the template chooser, as they show them (UTF-8).
#include <array>

namespace velmora::ui {

inline constexpr std::array<const char*, 2> kIdiomas{"VALENCIÁ", "CASTELLANO"};

}  // namespace velmora::ui
