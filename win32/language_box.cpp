/*
 * Reads the language box's text, converts it to the code page, and accepts it only when
 * RecognisedLanguage names a language. A refused text is reported, the box gets the focus back,
 * and nothing is returned.
 */
#include "win32/language_box.h"

#include "run/language.h"
#include "ui/idiomas.h"
#include "win32/win_text.h"

namespace velmora::win {

std::optional<std::string> TakeLanguage(HWND owner, HWND box) {
  const std::string texto = CpFromWide(WindowText(box));
  std::optional<std::string> idioma = RecognisedLanguage(texto);
  if (!idioma) {
    MessageBoxW(owner, Wide(InvalidLanguageMessage(texto)).c_str(), kApplicationTitle.c_str(),
                MB_OK | MB_ICONWARNING);
    SetFocus(box);
  }
  return idioma;
}

std::vector<std::wstring> LanguageItems() {
  std::vector<std::wstring> items;
  for (const char* idioma : ui::kIdiomas) items.push_back(Wide(idioma));
  return items;
}

}  // namespace velmora::win
