#include "ui/help_file.h"

namespace velmora::ui {

std::string MensajeAyudaNoAbierta(std::string_view file) {
  return "No se ha podido abrir la ayuda " + std::string(file);
}

}  // namespace velmora::ui
