/*
 * Picks the manual's file and pages folder by the interface language: Valencian gets the Valencian
 * ones, any other language the Castilian ones.
 */
#include "ui/help_file.h"

#include "formats/i18n/translate.h"

namespace velmora::ui {

const char* HelpFileName() {
  return InterfaceLanguage() == Language::Valencia ? kArchivoAyudaValenciano : kArchivoAyuda;
}

const char* HelpPagesName() {
  return InterfaceLanguage() == Language::Valencia ? "ajuda" : "ayuda";
}

std::string MensajeAyudaNoAbierta(std::string_view file) {
  return "No se ha podido abrir la ayuda " + std::string(file);
}

}  // namespace velmora::ui
