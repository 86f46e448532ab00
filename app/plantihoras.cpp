/*
 * Builds the template chooser on a fixed-size panel and drives it from a PlantillasModel built
 * over the dialog's own copy of the centre document. The caller sets the tag, the start path and
 * language, and the initial template, then shows the dialog. The first showing runs FormActivate,
 * which reads the document, fills the template combo and draws the first view. Every text change
 * in either combo asks the model for a fresh view, which sets the name, the shift and the hours
 * and keeps the last two. Closing by any route copies the combos' texts and the kept shift and
 * hours into the choice.
 */
#include "app/plantihoras.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>

#include "app/accessible.h"
#include "app/application.h"
#include "app/fixed_dialog.h"
#include "app/gradient_panel.h"
#include "app/help.h"
#include "app/language_box.h"
#include "app/look.h"
#include "app/qt_text.h"
#include "formats/error.h"
#include "formats/text/text.h"
#include "run/language.h"
#include "ui/idiomas.h"
#include "ui/plantillas_layout.h"
#include "ui/translated.h"

namespace velmora {
namespace {

// The dialog was drawn with its frame; this is its client area.
constexpr ui::Size kCliente = ui::ClientOf(ui::plantillas::kOuterSize);

// Only the box's left and top are used; adjustSize then sizes the label to its text, so the box's
// width and height play no part.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, ui::Box box) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->move(box.left, box.top);
  label->adjustSize();
  return label;
}

}  // namespace

TPlantillas::TPlantillas(QWidget* owner) : QDialog(owner) {
  SetUpFixedDialog(this, "Plantillas", ui::Translated(ui::plantillas::kCaption),
                   {kCliente.width, kCliente.height});
  panel_ = MakeDialogPanel(this, {0, 0, kCliente.width, kCliente.height});

  languageLabel_ = MakeLabel(panel_, "Label9", ui::Translated(ui::plantillas::kRecogerTextos),
                             ui::plantillas::kRecogerTextosBox);
  languageLabel_->setFont(FontMsSansSerif(11, true));
  SetTextColor(languageLabel_, colors::kRed);
  // The label was sized in MakeLabel with the panel's font; the bold font needs more room, so it
  // is sized again.
  languageLabel_->adjustSize();

  comboBoxValCast_ = new QComboBox(panel_);
  comboBoxValCast_->setObjectName("ComboBoxValCast");
  comboBoxValCast_->setEditable(true);
  comboBoxValCast_->setInsertPolicy(QComboBox::NoInsert);
  // The list offers the known languages, but the text stays editable; NoInsert keeps typed text
  // out of the list.
  for (const char* idioma : ui::kIdiomas) comboBoxValCast_->addItem(idioma);
  comboBoxValCast_->setGeometry(ToQRect(ui::plantillas::kIdiomaBox));
  SetHelpContext(comboBoxValCast_, IDH_VENTANAS);
  NameByLabel(languageLabel_, comboBoxValCast_);
  languageLabel_->adjustSize();  // the key's mark is not shown

  labelPlantillas_ = new QLabel(ui::Translated(ui::plantillas::kElijaTabulix), panel_);
  labelPlantillas_->setObjectName("LabelPlantillas");
  labelPlantillas_->setFont(FontArial(13, true));
  labelPlantillas_->setWordWrap(true);
  labelPlantillas_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labelPlantillas_->setGeometry(ToQRect(ui::plantillas::kElijaBox));

  comboBoxPlantilla_ = new QComboBox(panel_);
  comboBoxPlantilla_->setObjectName("ComboBoxPlantilla");
  comboBoxPlantilla_->setEditable(true);
  comboBoxPlantilla_->setInsertPolicy(QComboBox::NoInsert);
  comboBoxPlantilla_->setCompleter(nullptr);  // no automatic completion
  {
    QPalette palette = comboBoxPlantilla_->palette();
    palette.setColor(QPalette::Base, colors::kYellow);
    comboBoxPlantilla_->setPalette(palette);
  }
  comboBoxPlantilla_->setGeometry(ToQRect(ui::plantillas::kPlantillaBox));
  NameByLabel(labelPlantillas_, comboBoxPlantilla_);

  descriptionLabel_ = MakeLabel(panel_, "Label3", ui::Translated(ui::plantillas::kHorario),
                                ui::plantillas::kHorarioBox);

  labelNombre_ = new QLabel(ui::plantillas::kSinValor, panel_);
  labelNombre_->setObjectName("LabelNombre");
  labelNombre_->setWordWrap(true);
  labelNombre_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  labelNombre_->setGeometry(ToQRect(ui::plantillas::kNombreBox));
  SetTextColor(labelNombre_, colors::kMaroon);

  shiftLabel_ = MakeLabel(panel_, "Label2", ui::Translated(ui::plantillas::kTurno),
                          ui::plantillas::kTurnoBox);
  labelTurno_ =
      MakeLabel(panel_, "LabelTurno", ui::plantillas::kSinValor, ui::plantillas::kTurnoValorBox);
  SetTextColor(labelTurno_, colors::kMaroon);

  // Two pixels lower than drawn, clear of the two lines of LabelPlantillas.
  hoursLabel_ =
      MakeLabel(panel_, "Label1", ui::Translated(ui::plantillas::kHoras), {228, 63, 0, 0});

  hoursList_ = new QListWidget(panel_);
  hoursList_->setObjectName("ListBox1");
  hoursList_->setGeometry(ToQRect(ui::plantillas::kListaHorasBox));
  hoursList_->setFont(FontMsSansSerif(11, true));
  SetTextColor(hoursList_, colors::kBlue);
  NameByLabel(hoursLabel_, hoursList_);

  bitBtnContinuar_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogOkButton),
                                     ui::Translated(ui::plantillas::kContinuar), panel_);
  bitBtnContinuar_->setObjectName("BitBtnContinuar");
  bitBtnContinuar_->setGeometry(ToQRect(ui::plantillas::kContinuarBox));
  bitBtnContinuar_->setDefault(true);
  SetHelpContext(bitBtnContinuar_, IDH_PANELES_Y_BOTONES);

  InstallHelpKey(this, IDH_PLANTILLAS);

  // Both combos refresh the view on every change of their text.
  connect(comboBoxPlantilla_, &QComboBox::currentTextChanged, this,
          &TPlantillas::ComboBoxPlantillaChange);
  connect(comboBoxValCast_, &QComboBox::currentTextChanged, this,
          &TPlantillas::ComboBoxPlantillaChange);
  connect(bitBtnContinuar_, &QPushButton::clicked, this, &TPlantillas::BitBtnContinuarClick);
}

TPlantillas::~TPlantillas() = default;

// Only stored here; FormActivate reads both on the first showing.
void TPlantillas::SetStart(const QString& documentPath, const QString& idioma) {
  documentPath_ = documentPath;
  idiomaInicial_ = idioma;
}

void TPlantillas::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The dialog lives for one showing, so it is activated once: a message box
  // over it must not fill it afresh and lose what the user typed.
  if (!activated_) {
    activated_ = true;
    FormActivate();
  }
}

void TPlantillas::FormActivate() {
  // With the combos' signals blocked, clearing, filling and setting their texts calls no refresh;
  // the single refresh is the explicit call at the end.
  const QSignalBlocker blockTemplate(comboBoxPlantilla_);
  const QSignalBlocker blockLanguage(comboBoxValCast_);
  if (tag_ == kTagTabulixToItaca) {
    languageLabel_->setText(ui::Translated(ui::plantillas::kExportacionItaca));
    languageLabel_->adjustSize();
    comboBoxValCast_->hide();
    labelPlantillas_->setText(ui::Translated(ui::plantillas::kElijaItaca));
    NameByLabel(labelPlantillas_, comboBoxPlantilla_);
  }
  comboBoxValCast_->setEditText(idiomaInicial_);
  try {
    // The model is cleared before the document is replaced, so no model outlives the document it
    // was built from. If the read fails, model_ stays null: later refreshes return at once, and
    // the combos keep what they held.
    model_.reset();
    doc_.reset();
    doc_.emplace(ReadCentro(ToPath(documentPath_)));
    model_ = std::make_unique<PlantillasModel>(*doc_);
  } catch (const std::exception& e) {
    model_.reset();
    ShowError(FromUtf8(e.what()));
    return;
  }
  // With no codes, the combo keeps the items it had, which on a fresh dialog is none.
  if (!model_->Codes().empty()) {
    comboBoxPlantilla_->clear();
    for (const std::string& codigo : model_->Codes()) comboBoxPlantilla_->addItem(FromCp(codigo));
  }
  // Tabulix to ITACA opens with nothing selected and the text set to the initial template. An
  // empty list opens blank. Otherwise the first code is chosen: with codes {"A1", "B2"}, ITACA to
  // Tabulix opens on "A1".
  if (tag_ == kTagTabulixToItaca || comboBoxPlantilla_->count() == 0) {
    comboBoxPlantilla_->setCurrentIndex(-1);
    comboBoxPlantilla_->setEditText(tag_ == kTagTabulixToItaca ? plantillaInicial_ : QString());
  } else {
    comboBoxPlantilla_->setCurrentIndex(0);
  }
  // Called directly, since the blockers are still in force; it draws the view for the text just
  // set.
  ComboBoxPlantillaChange();
}

void TPlantillas::ComboBoxPlantillaChange() {
  if (!model_) return;
  // "-" in both labels until the code is found.
  ShowView(PlantillasModel::View());
  PlantillasModel::View vista;
  // If Refresh throws, the blank view drawn above stays, with its shift held in turno_.
  try {
    vista = model_->Refresh(ToCp(comboBoxPlantilla_->currentText()),
                            ToCp(comboBoxValCast_->currentText()));
  } catch (const std::exception& e) {
    ShowError(FromUtf8(e.what()));
    return;
  }
  ShowView(vista);
}

void TPlantillas::ShowView(const PlantillasModel::View& vista) {
  // turno_ follows every view shown, the blank one too, so closing after a failed refresh hands
  // back the blank view's shift.
  turno_ = vista.turno;
  labelNombre_->setText(FromCp(vista.nombre));
  labelTurno_->setText(FromCp(vista.turno));
  labelTurno_->adjustSize();
  // A view without hours leaves both the list and horas_ as they were.
  if (vista.horas) {
    // Kept in the model's order: sorted by text, as the slots' order numbers
    // the hours later on.
    horas_ = *vista.horas;
    hoursList_->clear();
    for (const HourSlot& slot : horas_) hoursList_->addItem(FromCp(HourSlotText(slot)));
  }
}

void TPlantillas::BitBtnContinuarClick() {
  // In Tabulix to ITACA the language combo is hidden, and its text is not checked.
  if (tag_ != kTagTabulixToItaca) {
    // The language is taken whatever its letter case and accents; any other
    // text is refused before the run goes on.
    const std::optional<std::string> idioma = TakeLanguage(this, comboBoxValCast_);
    if (!idioma) return;
    // The combo is rewritten with the form TakeLanguage returns, which FormClose then copies into
    // the choice.
    comboBoxValCast_->setEditText(FromCp(*idioma));
  }
  accept();
}

void TPlantillas::done(int result) {
  // Continuar hands back the choice; Escape and the close box end the run.
  FormClose();
  // FormClose runs before `cancelled` is set, so even a cancelled choice carries the texts as they
  // stood.
  eleccion_.cancelled = result != QDialog::Accepted;
  QDialog::done(result);
}

void TPlantillas::FormClose() {
  // The code loses its surrounding blanks and control characters; the language is copied as the
  // combo holds it.
  eleccion_.codigo = TrimBlanksAndControls(ToCp(comboBoxPlantilla_->currentText()));
  eleccion_.turno = turno_;
  eleccion_.idioma = ToCp(comboBoxValCast_->currentText());
  eleccion_.horas = horas_;
}

void TPlantillas::ShowError(const QString& message) {
  // Shown once the dialog is on screen; the dialog stays open with what it
  // has filled so far.
  QTimer::singleShot(0, this,
                     [this, message] { QMessageBox::critical(this, kApplicationTitle, message); });
}

}  // namespace velmora
