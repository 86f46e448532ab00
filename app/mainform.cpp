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

#include "app/application.h"
#include "app/gradient_panel.h"
#include "app/help.h"
#include "app/host_watch.h"
#include "app/language_box.h"
#include "app/look.h"
#include "app/program_files.h"
#include "app/qt_dialogs.h"
#include "app/qt_text.h"
#include "app/undo_last.h"
#include "formats/error.h"
#include "formats/ini/settings_file.h"
#include "run/idioma.h"
#include "run/undo_words.h"
#include "tabulix/hour_slots.h"
#include "tabulix/working_folder.h"
#include "ui/run_buttons.h"

namespace velmora {
namespace {

constexpr int kAncho = 632;
constexpr int kAlto = 266;

const QColor kMitadInicio(0xF9, 0xD3, 0x7D);
const QColor kMitadFin(0xFF, 0xEE, 0xDD);
const QColor kPieInicio(0xC2, 0xCD, 0xFE);
const QColor kPieMedio(0xCF, 0xF2, 0xFE);
const QColor kPieFin(0xCC, 0xD8, 0xE6);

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
  label->setGeometry(16, 14, 285, 44);
  return label;
}

QLabel* MakeRedBold(QWidget* parent, const char* name, const QString& text, int left, int top) {
  QLabel* label = MakeLabel(parent, name, text);
  label->setFont(FontMsSansSerif(11, true));
  SetTextColor(label, colores::kRojo);
  label->move(left, top);
  label->adjustSize();
  return label;
}

// One of the two halves: the same gradient, the top of the window.
GradientPanel* MakeHalf(QWidget* parent, const char* name, int left, int width) {
  auto* panel = new GradientPanel(kMitadInicio, colores::kBlanco, kMitadFin, parent);
  panel->setObjectName(name);
  panel->setGeometry(left, 0, width, 169);
  SetHelpContext(panel, 3);
  return panel;
}

// Enter presses the focused button, as in a Windows dialog.
void PressedByEnter(QPushButton* button) {
  button->setAutoDefault(true);
}

// An OK-kind button: the standard OK glyph and caption.
QPushButton* MakeOkButton(QWidget* parent, const char* name, int left, int top) {
  auto* button =
      new QPushButton(parent->style()->standardIcon(QStyle::SP_DialogOkButton), "&Aceptar", parent);
  button->setObjectName(name);
  PressedByEnter(button);
  button->setGeometry(left, top, 75, 25);
  SetHelpContext(button, 3);
  return button;
}

}  // namespace

TMForm::TMForm(const QStringList& params, QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName("MForm");
  setWindowTitle("Exportar e importar datos entre Tabulix e ITACA");
  setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                 Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint);
  setFont(FontMsSansSerif(11));
  setFixedSize(kAncho, kAlto);
  SetHelpContext(this, 1);

  // The ITACA to Tabulix half.
  itacaToTabulixPanel_ = MakeHalf(this, "Draw3D2", 0, 315);
  itacaToTabulixTitle_ =
      MakeTitle(itacaToTabulixPanel_, "Label3", "Transformar datos desde ITACA hacia Tabulix");
  languageLabel_ = MakeRedBold(itacaToTabulixPanel_, "Label9", "Recoger Textos en:", 16, 78);
  comboBoxValCast_ = new QComboBox(itacaToTabulixPanel_);
  comboBoxValCast_->setObjectName("ComboBoxValCast");
  comboBoxValCast_->setEditable(true);
  comboBoxValCast_->setInsertPolicy(QComboBox::NoInsert);
  comboBoxValCast_->addItems({"VALENCIÁ", "CASTELLANO"});
  comboBoxValCast_->setEditText(FromCp(state_.idioma));
  comboBoxValCast_->setGeometry(140, 74, 133, 21);
  SetHelpContext(comboBoxValCast_, 1);
  bExportar_ = MakeOkButton(itacaToTabulixPanel_, "BExportar", 120, 124);

  // The Tabulix to ITACA half.
  tabulixToItacaPanel_ = MakeHalf(this, "Draw3D3", 316, 317);
  tabulixToItacaTitle_ =
      MakeTitle(tabulixToItacaPanel_, "Label4", "Transformar datos desde Tabulix hacia ITACA");
  bImportar_ = MakeOkButton(tabulixToItacaPanel_, "BImportar", 121, 124);

  // The foot: name and version, help, leave.
  footPanel_ = new GradientPanel(kPieInicio, kPieMedio, kPieFin, this);
  footPanel_->setObjectName("Draw3D1");
  footPanel_->setGeometry(0, 168, 633, 97);
  SetHelpContext(footPanel_, 3);
  versionLabel_ = MakeRedBold(footPanel_, "Label1", "Velmora para TB22 V-1.2", 16, 16);
  helpButton_ = new QPushButton("F1 &Ayuda", footPanel_);
  helpButton_->setObjectName("Button1");
  PressedByEnter(helpButton_);
  helpButton_->setGeometry(16, 56, 75, 25);
  SetHelpContext(helpButton_, 1);
  // Beside help: the undo of the last conversion, for later (run on its own).
  bDeshacer_ = new QPushButton("&Deshacer…", footPanel_);
  bDeshacer_->setObjectName("BDeshacer");
  PressedByEnter(bDeshacer_);
  bDeshacer_->setGeometry(99, 56, 75, 25);
  SetHelpContext(bDeshacer_, 3);
  bClose_ =
      new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), "&Salir", footPanel_);
  bClose_->setObjectName("BClose");
  PressedByEnter(bClose_);
  bClose_->setGeometry(541, 56, 75, 25);
  SetHelpContext(bClose_, 3);
  listBoxPlanti_ = new QListWidget(footPanel_);
  listBoxPlanti_->setObjectName("ListBoxPlanti");
  listBoxPlanti_->setGeometry(300, 8, 120, 80);
  listBoxPlanti_->hide();  // never visible: it holds the hours list

  openDialogXML_ = new QFileDialog(this, "Archivo XML");
  openDialogXML_->setObjectName("OpenDialogXML");
  openDialogXML_->setAcceptMode(QFileDialog::AcceptOpen);
  openDialogXML_->setFileMode(QFileDialog::AnyFile);  // a missing file is the run's to tell
  openDialogXML_->setNameFilter("*.xml");
  openDialogXML_->setDefaultSuffix("xml");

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
  args_ = ReadStartupArgs(params);
  state_.runMode = args_.runMode;
  ShowUndoState();
  if (args_.runMode != 2) return;
  // Inside Tabulix's window: no border, no caption, only the half asked for;
  // undo is reached through the final report.
  setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
  bDeshacer_->hide();
  if (args_.mitad == Mitad::Importar) {
    itacaToTabulixPanel_->hide();
    tabulixToItacaPanel_->setGeometry(0, 0, kAncho, kAlto);
  } else if (args_.mitad == Mitad::Exportar) {
    tabulixToItacaPanel_->hide();
    itacaToTabulixPanel_->setGeometry(0, 0, kAncho, kAlto);
  }
  // The foot stays over the half, so "&Salir" and help remain at hand.
  footPanel_->raise();
}

void TMForm::Start() {
  if (!args_.error.isEmpty()) QMessageBox::critical(this, kTituloAplicacion, args_.error);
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
  (args_.mitad == Mitad::Importar ? bImportar_ : bExportar_)->setFocus(Qt::ActiveWindowFocusReason);
}

void TMForm::BExportarClick() {
  Run(&velmora::BExportarClick);
}

void TMForm::BImportarClick() {
  Run(&velmora::BImportarClick);
}

void TMForm::Button1Click() {
  ShowHelp(this, kAyudaContenido);
}

void TMForm::BDeshacerClick() {
  UndoLastConversion(this, state_.xtemp);
  ShowUndoState();
}

void TMForm::ShowUndoState() {
  if (state_.runMode == 2) return;  // no undo button inside Tabulix
  const std::optional<Deshecho> ultima = WhatUndoWouldPutBack(state_.xtemp);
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
    if (!hostGone_) QMessageBox::critical(this, kTituloAplicacion, FromUtf8(e.what()));
  } catch (const std::exception& e) {
    dialogs_->ClearHourglass();
    if (!hostGone_)
      QMessageBox::critical(this, kTituloAplicacion,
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
      WriteSettingsValue(ToPath(SettingsFilePath()), "Transformadores", "Transformado",
                         std::to_string(state_.resultCode));
    } catch (const std::exception& e) {
      // Tabulix waits for the window to close: it closes anyway, and the
      // user learns that the outcome was not passed on, and why.
      QMessageBox::critical(
          hostGone_ ? nullptr : this, kTituloAplicacion,
          QString("No se ha podido comunicar el resultado a Tabulix.\n%1\nLa ventana se cierra "
                  "igualmente.")
              .arg(FromUtf8(e.what())));
    }
  }
  event->accept();
  emit closed();
}

}  // namespace velmora
