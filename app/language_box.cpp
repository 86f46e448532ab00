/*
 * Reads the box's text, converted with ToCp, through RecognisedLanguage. On no match it warns with
 * InvalidLanguageMessage, puts the focus back in the box and returns an empty optional.
 */
#include "app/language_box.h"

#include <QMessageBox>

#include "app/application.h"
#include "app/qt_text.h"
#include "run/language.h"

namespace velmora {

std::optional<std::string> TakeLanguage(QWidget* parent, QComboBox* box) {
  const std::string texto = ToCp(box->currentText());
  std::optional<std::string> idioma = RecognisedLanguage(texto);
  if (!idioma) {
    QMessageBox::warning(parent, kApplicationTitle, FromUtf8(InvalidLanguageMessage(texto)));
    box->setFocus();
  }
  return idioma;
}

}  // namespace velmora
