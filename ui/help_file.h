#pragma once
// The manual the desktop programs open with F1: "ITACA.chm", beside the
// program.
#include <string>
#include <string_view>

namespace velmora::ui {

inline constexpr const char* kArchivoAyuda = "ITACA.chm";

// The message when the system's viewer could not open the manual at `file`
// (UTF-8, as it is shown).
std::string MensajeAyudaNoAbierta(std::string_view file);

}  // namespace velmora::ui
