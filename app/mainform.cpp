#include "app/mainform.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QWindow>
#include <string>

#include "app/accessible.h"
#include "app/application.h"
#include "app/document_folder.h"
#include "app/gradient_panel.h"
#include "app/help.h"
#include "app/host_watch.h"
#include "app/language_box.h"
#include "app/look.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/undo_last.h"
#include "formats/error.h"
#include "run/language.h"
#include "run/undo_words.h"
#include "tabulix/hour_slots.h"
#include "tabulix/working_folder.h"
#include "ui/dialog_texts.h"
#include "ui/idiomas.h"
#include "ui/mform_layout.h"
#include "ui/run_buttons.h"
#include "ui/tabulix_ini.h"
#include "ui/translated.h"
#include "ui/version.h"

namespace velmora {
namespace {

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  return label;
}

QLabel* MakeTitle(QWidget* parent, const char* name, const QString& text) {
  QLabel* label = MakeLabel(parent, name, text);
  label->setFont(FontArial(16, true));
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setGeometry(ToQRect(ui::mform::kTituloMitad));
  return label;
}

QLabel* MakeRedBold(QWidget* parent, const char* name, const QString& text, ui::Box box) {
  QLabel* label = MakeLabel(parent, name, text);
  label->setFont(FontMsSansSerif(11, true));
  SetTextColor(label, colors::kRed);
  label->move(box.left, box.top);
  label->adjustSize();
  return label;
}

// One of the two halves: the same gradient, the top of the window.
GradientPanel* MakeHalf(QWidget* parent, const char* name, ui::Box box) {
  auto* panel = new GradientPanel(colors::kHalfStart, colors::kWhite, colors::kHalfEnd, parent);
  panel->setObjectName(name);
  panel->setGeometry(ToQRect(box));
  SetHelpContext(panel, IDH_PANELES_Y_BOTONES);
  return panel;
}

// Enter presses the focused button, as in a Windows dialog.
void PressedByEnter(QPushButton* button) {
  button->setAutoDefault(true);
}

// An OK-kind button: the standard OK glyph and caption; `spoken`, the name a
// screen reader gives it (which half it runs).
QPushButton* MakeOkButton(QWidget* parent, const char* name, const char* caption,
                          const char* spoken, ui::Box box) {
  auto* button = new QPushButton(parent->style()->standardIcon(QStyle::SP_DialogOkButton),
                                 ui::Translated(caption), parent);
  button->setObjectName(name);
  button->setAccessibleName(ui::Translated(spoken));
  PressedByEnter(button);
  button->setGeometry(ToQRect(box));
  SetHelpContext(button, IDH_PANELES_Y_BOTONES);
  return button;
}

}  // namespace

TMForm::TMForm(const QStringList& params, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("MForm");
  setWindowTitle(ui::Translated(ui::mform::kCaption));
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(FontMsSansSerif(11));
  setFixedSize(ui::mform::kSize.width, ui::mform::kSize.height);
  SetHelpContext(this, IDH_VENTANAS);

  // The ITACA to Tabulix half.
  InstallAccessibleRoles();
  itacaToTabulixPanel_ = MakeHalf(this, "Draw3D2", ui::mform::kMitadItacaTabulix);
  itacaToTabulixPanel_->setAccessibleName(ui::Translated(ui::mform::kTituloItacaTabulix));
  itacaToTabulixTitle_ =
      MakeTitle(itacaToTabulixPanel_, "Label3", ui::Translated(ui::mform::kTituloItacaTabulix));
  languageLabel_ =
      MakeRedBold(itacaToTabulixPanel_, "Label9", ui::Translated(ui::mform::kRecogerTextos),
                  ui::mform::kRecogerTextosBox);
  comboBoxValCast_ = new QComboBox(itacaToTabulixPanel_);
  comboBoxValCast_->setObjectName("ComboBoxValCast");
  comboBoxValCast_->setEditable(true);
  comboBoxValCast_->setInsertPolicy(QComboBox::NoInsert);
  for (const char* idioma : ui::kIdiomas) comboBoxValCast_->addItem(idioma);
  comboBoxValCast_->setEditText(FromCp(state_.idioma));
  comboBoxValCast_->setGeometry(ToQRect(ui::mform::kIdiomaBox));
  SetHelpContext(comboBoxValCast_, IDH_VENTANAS);
  NameByLabel(languageLabel_, comboBoxValCast_);
  languageLabel_->adjustSize();  // the key's mark is not shown
  bExportar_ = MakeOkButton(itacaToTabulixPanel_, "BExportar", ui::mform::kAceptar,
                            ui::mform::kNombreExportar, ui::mform::kExportarBox);

  // The Tabulix to ITACA half.
  tabulixToItacaPanel_ = MakeHalf(this, "Draw3D3", ui::mform::kMitadTabulixItaca);
  tabulixToItacaPanel_->setAccessibleName(ui::Translated(ui::mform::kTituloTabulixItaca));
  tabulixToItacaTitle_ =
      MakeTitle(tabulixToItacaPanel_, "Label4", ui::Translated(ui::mform::kTituloTabulixItaca));
  bImportar_ = MakeOkButton(tabulixToItacaPanel_, "BImportar", ui::mform::kAceptarImportar,
                            ui::mform::kNombreImportar, ui::mform::kImportarBox);

  // The foot: name and version, help, leave.
  footPanel_ =
      new GradientPanel(colors::kFooterStart, colors::kFooterMiddle, colors::kFooterEnd, this);
  footPanel_->setObjectName("Draw3D1");
  footPanel_->setAccessibleName(ui::Translated(ui::mform::kNombrePie));
  footPanel_->setGeometry(ToQRect(ui::mform::kPie));
  SetHelpContext(footPanel_, IDH_PANELES_Y_BOTONES);
  versionLabel_ = MakeRedBold(footPanel_, "Label1", QString::fromStdString(ui::VersionLabel()),
                              ui::mform::kVersionBox);
  helpButton_ = new QPushButton(ui::Translated(ui::mform::kAyuda), footPanel_);
  helpButton_->setObjectName("Button1");
  PressedByEnter(helpButton_);
  helpButton_->setGeometry(ToQRect(ui::mform::kAyudaBox));
  SetHelpContext(helpButton_, IDH_VENTANAS);
  // Beside help: the undo of the last conversion, for later (run on its own).
  bDeshacer_ = new QPushButton(ui::Translated(ui::mform::kDeshacer), footPanel_);
  bDeshacer_->setObjectName("BDeshacer");
  PressedByEnter(bDeshacer_);
  bDeshacer_->setGeometry(99, 56, 75, 25);
  SetHelpContext(bDeshacer_, IDH_PANELES_Y_BOTONES);
  bClose_ = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton),
                            ui::Translated(ui::mform::kSalir), footPanel_);
  bClose_->setObjectName("BClose");
  PressedByEnter(bClose_);
  bClose_->setGeometry(ToQRect(ui::mform::kSalirBox));
  SetHelpContext(bClose_, IDH_PANELES_Y_BOTONES);
  listBoxPlanti_ = new QListWidget(footPanel_);
  listBoxPlanti_->setObjectName("ListBoxPlanti");
  listBoxPlanti_->setGeometry(ToQRect(ui::mform::kHorasBox));
  listBoxPlanti_->hide();  // never visible: it holds the hours list

  openDialogXML_ = new QFileDialog(this, ui::kArchivoXml);
  openDialogXML_->setObjectName("OpenDialogXML");
  openDialogXML_->setAcceptMode(QFileDialog::AcceptOpen);
  openDialogXML_->setFileMode(QFileDialog::AnyFile);  // a missing file is the run's to tell
  openDialogXML_->setNameFilter(QString("*.") + ui::kExtensionXml);
  openDialogXML_->setDefaultSuffix(ui::kExtensionXml);
  // Where the last document was chosen, even in an earlier start.
  if (const QString folder = RememberedDocumentFolder(); !folder.isEmpty())
    openDialogXML_->setDirectory(folder);

  dialogs_ = std::make_unique<QtDialogs>(
      this, openDialogXML_,
      [this] {
        TakeUndoneInReport();
        close();
      },
      [this] { return state_.xtemp; });

  InstallHelpKey(this, IDH_VENTANA_PRINCIPAL);
  connect(bExportar_, &QPushButton::clicked, this, &TMForm::BExportarClick);
  connect(bImportar_, &QPushButton::clicked, this, &TMForm::BImportarClick);
  connect(helpButton_, &QPushButton::clicked, this, &TMForm::Button1Click);
  connect(bDeshacer_, &QPushButton::clicked, this, &TMForm::BDeshacerClick);
  connect(bClose_, &QPushButton::clicked, this, &QWidget::close);

  FormCreate(params);
}

TMForm::~TMForm() {
  delete hostWatch_;
  // The host window is not ours: let go of it before our own window goes.
  // Once it is gone, our native window went with it and cannot be moved;
  // the host's handle object is then left for the program's end.
  if (host_ != nullptr && !hostGone_) {
    if (QWindow* own = windowHandle()) own->setParent(nullptr);
    delete host_;
  }
}

void TMForm::FormCreate(const QStringList& params) {
  state_.xtemp = WorkingFolder();
  state_.resultCode = 0;
  std::vector<std::u16string> utf16;
  for (const QString& param : params) utf16.push_back(param.toStdU16String());
  args_ = ui::ReadStartupArgs(utf16);
  state_.runMode = args_.runMode;
  ShowUndoState();
  if (args_.runMode != 2) return;
  // Inside Tabulix's window: no border, no caption, only the half asked for;
  // undo is reached through the final report.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  bDeshacer_->hide();
  const QRect whole(QPoint(0, 0), QSize(ui::mform::kSize.width, ui::mform::kSize.height));
  if (args_.mitad == ui::Half::Import) {
    itacaToTabulixPanel_->hide();
    tabulixToItacaPanel_->setGeometry(whole);
  } else if (args_.mitad == ui::Half::Export) {
    tabulixToItacaPanel_->hide();
    itacaToTabulixPanel_->setGeometry(whole);
  }
  // The foot stays over the half, so "&Salir" and help remain at hand.
  footPanel_->raise();
}

void TMForm::Start() {
  if (!args_.error.empty()) QMessageBox::critical(this, kApplicationTitle, FromUtf8(args_.error));
  if (args_.runMode == 2) {
    // Platforms that cannot reach other programs' windows give no host; the
    // window then shows on its own, still in run mode 2.
    host_ = QWindow::fromWinId(static_cast<WId>(*args_.hostHandle));
    if (host_ != nullptr) {
      const WId own = winId();  // creates the native window, to give it its parent
      windowHandle()->setParent(host_);
      // When Tabulix's window goes, ours goes with it: the program then ends.
      hostWatch_ = new HostWatch(own);
      connect(hostWatch_, &HostWatch::gone, this, &TMForm::HostGone, Qt::QueuedConnection);
    }
    move(0, 0);
  } else if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
  show();
  // The keyboard is the program's from the start, inside Tabulix too: the
  // run button of the half on show has the focus.
  activateWindow();
  if (QWindow* own = windowHandle()) own->requestActivate();
  (args_.mitad == ui::Half::Import ? bImportar_ : bExportar_)
      ->setFocus(Qt::ActiveWindowFocusReason);
}

void TMForm::BExportarClick() {
  Run(&velmora::BExportarClick);
}

void TMForm::BImportarClick() {
  Run(&velmora::BImportarClick);
}

void TMForm::Button1Click() {
  ShowHelp(this, kHelpContents);
}

void TMForm::BDeshacerClick() {
  UndoLastConversion(this, state_.xtemp);
  ShowUndoState();
}

void TMForm::ShowUndoState() {
  if (state_.runMode == 2) return;  // no undo button inside Tabulix
  const std::optional<UndoSummary> ultima = WhatUndoWouldPutBack(state_.xtemp);
  bDeshacer_->setEnabled(ultima.has_value());
  bDeshacer_->setToolTip(ultima ? FromUtf8(UndoTooltip(*ultima))
                                : "No hay ninguna conversión que deshacer en «" +
                                      QDir::toNativeSeparators(FromPath(state_.xtemp)) + "»");
}

void TMForm::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // Another program (velmora-cli, a second window) may have converted or
  // undone in the folder meanwhile.
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) ShowUndoState();
}

void TMForm::Run(RunOutcome (*run)(MainWindowState&, DesktopDialogs&)) {
  // The language is taken whatever its letter case and accents; any other
  // text is refused before the run starts.
  const std::optional<std::string> idioma = TakeLanguage(this, comboBoxValCast_);
  if (!idioma) return;
  state_.idioma = *idioma;
  running_ = true;
  try {
    run(state_, *dialogs_);
  } catch (const Error& e) {
    // The run stops where it is; the result code and the buttons stay.
    dialogs_->ClearHourglass();
    if (!hostGone_) QMessageBox::critical(this, kApplicationTitle, FromUtf8(e.what()));
  } catch (const std::exception& e) {
    dialogs_->ClearHourglass();
    if (!hostGone_)
      QMessageBox::critical(this, kApplicationTitle,
                            QString("Error inesperado: %1").arg(QString::fromLocal8Bit(e.what())));
  }
  running_ = false;
  TakeUndoneInReport();
  dialogs_->ClearHourglass();
  ShowState();
  ShowUndoState();
  if (hostGone_) close();
}

void TMForm::HostGone() {
  if (hostGone_ || !isVisible()) return;
  hostGone_ = true;
  if (running_) {
    // The run's open window is closed and the run stops; Run closes ours.
    dialogs_->Abandon();
    return;
  }
  close();
}

// Undone from the final report: the tables are as before the run, and
// Tabulix hears that no conversion finished. The buttons stay as after any
// finished run: one conversion per start.
void TMForm::TakeUndoneInReport() {
  if (dialogs_->TakeUndoneInReport()) state_.resultCode = 0;
}

void TMForm::ShowState() {
  const QString idioma = FromCp(state_.idioma);
  if (comboBoxValCast_->currentText() != idioma) comboBoxValCast_->setEditText(idioma);
  listBoxPlanti_->clear();
  for (const HourSlot& slot : state_.horas) listBoxPlanti_->addItem(FromCp(HourSlotText(slot)));
  bExportar_->setEnabled(state_.buttonsEnabled);
  bImportar_->setEnabled(state_.buttonsEnabled);
}

void TMForm::closeEvent(QCloseEvent* event) {
  if (state_.runMode == 2) {
    try {
      ui::WriteResultCode(ui::TabulixIniPath(), state_.resultCode);
    } catch (const std::exception& e) {
      // Tabulix waits for the window to close: it closes anyway, and the
      // user learns that the outcome was not passed on, and why.
      QMessageBox::critical(
          hostGone_ ? nullptr : this, kApplicationTitle,
          QString("No se ha podido comunicar el resultado a Tabulix.\n%1\nLa ventana se cierra "
                  "igualmente.")
              .arg(FromUtf8(e.what())));
    }
  }
  event->accept();
  emit closed();
}

}  // namespace velmora
