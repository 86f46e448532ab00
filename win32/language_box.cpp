#include "win32/language_box.h"

#include "run/idioma.h"
#include "win32/win_text.h"

namespace velmora::win {

std::optional<std::string> TakeLanguage(HWND owner, HWND box) {
  const std::string texto = CpFromWide(WindowText(box));
  std::optional<std::string> idioma = IdiomaReconocido(texto);
  if (!idioma) {
    MessageBoxW(owner, Wide(MensajeIdiomaNoValido(texto)).c_str(), kTituloAplicacion.c_str(),
                MB_OK | MB_ICONWARNING);
    SetFocus(box);
  }
  return idioma;
}

}  // namespace velmora::win
