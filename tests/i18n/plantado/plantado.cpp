// A text passed to Tr that the catalog beside it lacks: the catalog's check
// must refuse it.
#include "formats/i18n/translate.h"

std::string Saludo() {
  return velmora::Tr("Salir") + velmora::Tr("Texto nuevo que nadie ha traducido");
}
