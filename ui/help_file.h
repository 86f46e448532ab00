#pragma once
// The manual the desktop programs open with F1: "ITACA.chm" and its pages
// (folder "ayuda") beside the program; in Valencian, "ITACA-va.chm" and the
// folder "ajuda".
#include <string>
#include <string_view>

namespace velmora::ui {

inline constexpr const char* kArchivoAyuda = "ITACA.chm";
inline constexpr const char* kArchivoAyudaValenciano = "ITACA-va.chm";

// The manual's file and its pages' folder in the interface language.
const char* HelpFileName();
const char* HelpPagesName();

// The message when the system's viewer could not open the manual at `file`
// (UTF-8, as it is shown).
std::string MensajeAyudaNoAbierta(std::string_view file);

}  // namespace velmora::ui
