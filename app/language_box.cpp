#include "app/language_box.h"

#include <QMessageBox>

#include "app/application.h"
#include "app/qt_text.h"
#include "run/idioma.h"

namespace velmora {

std::optional<std::string> TakeLanguage(QWidget* parent, QComboBox* box) {
  const std::string texto = ToCp(box->currentText());
  std::optional<std::string> idioma = IdiomaReconocido(texto);
  if (!idioma) {
    QMessageBox::warning(parent, kTituloAplicacion, FromUtf8(MensajeIdiomaNoValido(texto)));
    box->setFocus();
  }
  return idioma;
}

}  // namespace velmora
