/*
 * Builds the school-year dialog: a gradient panel holding labels placed by the fixed layout, an
 * editable year box and a Continuar button, all bound to the SchoolYearChoice member eleccion_.
 * Each change of the box's text goes to eleccion_.SetText, and the red label is redrawn from
 * eleccion_.Label(). The arrow keys, filtered on both the combo and its line edit, step through
 * eleccion_.Neighbour from the typed text. The label is filled on the first showing, and only an
 * accepted close stores eleccion_.Close() in cursoDestino_, which CursoDestino() returns.
 */
#include "app/cursoexport.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "app/accessible.h"
#include "app/fixed_dialog.h"
#include "app/gradient_panel.h"
#include "app/help.h"
#include "app/look.h"
#include "app/qt_text.h"
#include "ui/curexp_layout.h"
#include "ui/translated.h"

namespace velmora {
namespace {

// The dialog was drawn with its frame; this is its client area.
constexpr ui::Size kCliente = ui::ClientOf(ui::curexp::kOuterSize);

// Top-left alignment keeps the text at its drawn place even when the box is larger than the text;
// the colour goes through SetTextColor because the labels sit over the gradient panel.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, const QFont& font,
                  const QColor& color) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setFont(font);
  SetTextColor(label, color);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  return label;
}

}  // namespace

// cursoDestino_ keeps the given text untouched until an accepted close, so a rejected dialog hands
// back exactly what it was given.
TCurExp::TCurExp(const QString& cursoDestino, QWidget* owner, int anyoActual)
    : QDialog(owner), eleccion_(ToCp(cursoDestino), anyoActual), cursoDestino_(cursoDestino) {
  SetUpFixedDialog(this, "CurExp", ui::Translated(ui::curexp::kCaption),
                   {kCliente.width, kCliente.height});
  panel_ = MakeDialogPanel(this, ToQRect(ui::curexp::kPanelBox));

  labelCurso_ = MakeLabel(panel_, "LabelCurso", ui::Translated(ui::curexp::kElija),
                          FontArial(13, true), palette().color(QPalette::WindowText));
  labelCurso_->setWordWrap(true);
  labelCurso_->setGeometry(ToQRect(ui::curexp::kElijaBox));

  labelCurSelected_ =
      MakeLabel(panel_, "LabelCurSelected", ui::Translated(ui::curexp::kSeleccionado),
                FontMsSansSerif(13, true), colors::kBlue);
  labelCurSelected_->setWordWrap(true);
  labelCurSelected_->setGeometry(ToQRect(ui::curexp::kSeleccionadoBox));

  // Starts with the placeholder text and is sized to it; the first showing replaces it with
  // eleccion_.Label().
  labelCurActual_ = MakeLabel(panel_, "LabelCurActual", ui::curexp::kSinValor,
                              FontMsSansSerif(16, true), colors::kRed);
  labelCurActual_->move(ui::curexp::kActualBox.left, ui::curexp::kActualBox.top);
  labelCurActual_->adjustSize();

  labelSeleccion_ = MakeLabel(panel_, "LabelSeleccion", ui::Translated(ui::curexp::kSeleccion),
                              FontMsSansSerif(11, true), colors::kRed);
  labelSeleccion_->move(ui::curexp::kSeleccionBox.left, ui::curexp::kSeleccionBox.top);
  labelSeleccion_->adjustSize();

  comboBoxCurso_ = new QComboBox(panel_);
  comboBoxCurso_->setObjectName("ComboBoxCurso");
  comboBoxCurso_->setEditable(true);
  // Typed text is never added to the list, so the items stay those of eleccion_.Years().
  comboBoxCurso_->setInsertPolicy(QComboBox::NoInsert);
  comboBoxCurso_->setFont(FontMsSansSerif(11, true));
  {
    QPalette palette = comboBoxCurso_->palette();
    palette.setColor(QPalette::Base, colors::kWhite);
    comboBoxCurso_->setPalette(palette);
  }
  for (const std::string& anyo : eleccion_.Years()) comboBoxCurso_->addItem(FromCp(anyo));
  comboBoxCurso_->setCurrentIndex(-1);  // the edit text starts empty
  comboBoxCurso_->setEditText(QString());
  comboBoxCurso_->setGeometry(ToQRect(ui::curexp::kCursoBox));
  // The label becomes the box's buddy and gives its accessible name to the box and to its line
  // edit.
  NameByLabel(labelSeleccion_, comboBoxCurso_);
  SetHelpContext(comboBoxCurso_, IDH_VENTANAS);

  bitBtnContinuar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                     ui::Translated(ui::curexp::kContinuar), panel_);
  bitBtnContinuar_->setObjectName("BitBtnContinuar");
  bitBtnContinuar_->setFont(FontMsSansSerif(11, true));
  bitBtnContinuar_->setGeometry(ToQRect(ui::curexp::kContinuarBox));
  // Enter anywhere in the dialog presses Continuar, which accepts it.
  bitBtnContinuar_->setDefault(true);
  SetHelpContext(bitBtnContinuar_, IDH_PANELES_Y_BOTONES);

  // F1 falls back to the topic IDH_CURSO_DESTINO through TopicInWindow for components that have no
  // topic of their own.
  InstallHelpKey(this, IDH_CURSO_DESTINO);

  // The keys reach the combo, which passes the typing on to its line edit.
  comboBoxCurso_->installEventFilter(this);
  // An editable combo hands the typing to its line edit, which would see the arrow keys before the
  // combo does, so both are filtered.
  comboBoxCurso_->lineEdit()->installEventFilter(this);
  // currentTextChanged fires both on typing and on picking an item, so the label follows every
  // change.
  connect(comboBoxCurso_, &QComboBox::currentTextChanged, this, &TCurExp::ComboBoxCursoChange);
  connect(bitBtnContinuar_, &QPushButton::clicked, this, &TCurExp::BitBtnContinuarClick);
}

void TCurExp::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The flag makes FormActivate run on the first showing only, not each time the dialog is shown
  // again.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

bool TCurExp::eventFilter(QObject* watched, QEvent* event) {
  if ((watched == comboBoxCurso_ || watched == comboBoxCurso_->lineEdit()) &&
      event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool up = key->key() == Qt::Key_Up;
    // Alt with an arrow is left to the combo, which uses it for its popup.
    if ((up || key->key() == Qt::Key_Down) && !(key->modifiers() & Qt::AltModifier)) {
      // From the typed year, not from the last item picked.
      if (const auto anyo = eleccion_.Neighbour(ToCp(comboBoxCurso_->currentText()), up ? -1 : 1)) {
        // The item may be the current one already, under a typed text.
        comboBoxCurso_->setCurrentIndex(comboBoxCurso_->findText(FromCp(*anyo)));
        // The text is set explicitly because findText may give -1 for a year not in the list, or
        // the index may already be current and then the typed text would stay.
        comboBoxCurso_->setEditText(FromCp(*anyo));
      }
      // The arrow key is consumed even when there is no neighbour, so the combo never steps by its
      // own index away from the typed year.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void TCurExp::FormActivate() {
  // adjustSize is needed because this label has no word wrap and keeps whatever size it last had.
  labelCurActual_->setText(FromCp(eleccion_.Label()));
  labelCurActual_->adjustSize();
}

void TCurExp::ComboBoxCursoChange(const QString& text) {
  // The text is handed to eleccion_ first, so the label shows eleccion_'s reading of it, not the
  // raw text.
  eleccion_.SetText(ToCp(text));
  labelCurActual_->setText(FromCp(eleccion_.Label()));
  labelCurActual_->adjustSize();
}

void TCurExp::BitBtnContinuarClick() {
  // accept() runs through done(Accepted), where the year is stored.
  accept();
}

void TCurExp::done(int result) {
  // Only Continuar (and Enter) stores the year on show; Escape and the close
  // box leave it, and the run ends.
  if (result == QDialog::Accepted) FormClose();
  // FormClose runs before QDialog::done, so cursoDestino_ is already set when exec() returns.
  QDialog::done(result);
}

void TCurExp::FormClose() {
  cursoDestino_ = FromCp(eleccion_.Close());
}

}  // namespace velmora
