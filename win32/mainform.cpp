#include "win32/mainform.h"

#include <commctrl.h>

#include <string>

#include "formats/error.h"
#include "run/language.h"
#include "tabulix/hour_slots.h"
#include "tabulix/working_folder.h"
#include "ui/mform_layout.h"
#include "ui/run_buttons.h"
#include "ui/tabulix_ini.h"
#include "ui/translated.h"
#include "ui/version.h"
#include "win32/control_ids.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/gradient_panel.h"
#include "win32/help.h"
#include "win32/hourglass.h"
#include "win32/language_box.h"
#include "win32/look.h"
#include "win32/undo_last.h"
#include "win32/win_dialogs.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

constexpr int kWidth = ui::mform::kSize.width;
constexpr int kHeight = ui::mform::kSize.height;
constexpr UINT_PTR kHostTimer = 1;
constexpr UINT kHostTimerMs = 500;

// A fixed-size dialog-style window: caption, close box, no resizing.
constexpr DWORD kStyleOnItsOwn =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
// Inside Tabulix's window: no border, no caption.
constexpr DWORD kStyleEmbedded = WS_CHILD | WS_CLIPCHILDREN;

HWND MakeTitle(HWND parent, int id, const char* text) {
  return MakeLabel(parent, id, Wide(text), ui::mform::kTituloMitad, FontArial(16, true),
                   colors::kBlack, true);
}

HWND MakeRedBold(HWND parent, int id, const std::string& text, ControlBox caja) {
  return MakeLabel(parent, id, Wide(text), caja, FontMsSansSerif(11, true), colors::kRed);
}

// An OK-kind button: the standard OK caption of Spanish Windows.
HWND MakeOkButton(HWND parent, int id, const char* caption, ControlBox caja) {
  HWND button = MakeButton(parent, id, Wide(ui::Translated(caption)), caja, FontMsSansSerif(11));
  SetHelpContext(button, kHelpButtons);
  return button;
}

void ShowError(HWND owner, const std::wstring& text) {
  MessageBoxW(owner, text.c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONERROR);
}

}  // namespace

TMForm::TMForm(const std::vector<std::wstring>& params) {
  Create(Wide(ui::Translated(ui::mform::kCaption)).c_str(), kStyleOnItsOwn, 0, CW_USEDEFAULT,
         CW_USEDEFAULT, kWidth, kHeight, nullptr);
  HWND form = Handle();
  SetClientSize(form, kWidth, kHeight);
  SetHelpContext(form, kHelpWindows);
  SetWindowTopic(form, kHelpMainWindow);
  const HFONT normal = FontMsSansSerif(11);

  // The ITACA to Tabulix half.
  itacaToTabulixPanel_ = MakeGradientPanel(form, ids::kDraw3D2, ui::mform::kMitadItacaTabulix,
                                           colors::kHalfStart, colors::kWhite, colors::kHalfEnd);
  SetHelpContext(itacaToTabulixPanel_, kHelpButtons);
  MakeTitle(itacaToTabulixPanel_, ids::kLabel3, ui::Translated(ui::mform::kTituloItacaTabulix));
  // The panel is named by its title, the box by its label just before it.
  SetWindowTextW(itacaToTabulixPanel_,
                 Wide(ui::Translated(ui::mform::kTituloItacaTabulix)).c_str());
  MakeLabel(itacaToTabulixPanel_, ids::kLabel9, Wide(ui::Translated(ui::mform::kRecogerTextos)),
            ui::mform::kRecogerTextosBox, FontMsSansSerif(11, true), colors::kRed, false, true);
  comboBoxValCast_ = MakeCombo(itacaToTabulixPanel_, ids::kComboBoxValCast, LanguageItems(),
                               ui::mform::kIdiomaBox, normal);
  SetWindowTextW(comboBoxValCast_, WideFromCp(state_.idioma).c_str());
  SetHelpContext(comboBoxValCast_, kHelpWindows);
  bExportar_ = MakeOkButton(itacaToTabulixPanel_, ids::kBExportar, ui::mform::kAceptar,
                            ui::mform::kExportarBox);

  // The Tabulix to ITACA half.
  tabulixToItacaPanel_ = MakeGradientPanel(form, ids::kDraw3D3, ui::mform::kMitadTabulixItaca,
                                           colors::kHalfStart, colors::kWhite, colors::kHalfEnd);
  SetHelpContext(tabulixToItacaPanel_, kHelpButtons);
  MakeTitle(tabulixToItacaPanel_, ids::kLabel4, ui::Translated(ui::mform::kTituloTabulixItaca));
  SetWindowTextW(tabulixToItacaPanel_,
                 Wide(ui::Translated(ui::mform::kTituloTabulixItaca)).c_str());
  bImportar_ = MakeOkButton(tabulixToItacaPanel_, ids::kBImportar, ui::mform::kAceptarImportar,
                            ui::mform::kImportarBox);

  // The foot: name and version, help, leave.
  footPanel_ = MakeGradientPanel(form, ids::kDraw3D1, ui::mform::kPie, colors::kFooterStart,
                                 colors::kFooterMiddle, colors::kFooterEnd);
  SetHelpContext(footPanel_, kHelpButtons);
  SetWindowTextW(footPanel_, Wide(ui::mform::kNombrePie).c_str());
  MakeRedBold(footPanel_, ids::kLabel1, ui::VersionLabel(), ui::mform::kVersionBox);
  helpButton_ = MakeButton(footPanel_, ids::kButton1, Wide(ui::Translated(ui::mform::kAyuda)),
                           ui::mform::kAyudaBox, normal);
  SetHelpContext(helpButton_, kHelpWindows);
  HWND bClose = MakeButton(footPanel_, ids::kBClose, Wide(ui::Translated(ui::mform::kSalir)),
                           ui::mform::kSalirBox, normal);
  SetHelpContext(bClose, kHelpButtons);
  // Never visible: it holds the hours list.
  listBoxPlanti_ = MakeControl(footPanel_, L"LISTBOX", L"", 0, ids::kListBoxPlanti,
                               ui::mform::kHorasBox, normal);
  ShowWindow(listBoxPlanti_, SW_HIDE);

  FormCreate(params);
  dialogs_ = std::make_unique<WinDialogs>(
      form, [this] { PostMessageW(Handle(), WM_CLOSE, 0, 0); }, state_.xtemp);
}

TMForm::~TMForm() = default;

void TMForm::FormCreate(const std::vector<std::wstring>& params) {
  state_.xtemp = WorkingFolder();
  state_.resultCode = 0;
  std::vector<std::u16string> utf16;
  for (const std::wstring& param : params) utf16.emplace_back(param.begin(), param.end());
  args_ = ui::ReadStartupArgs(utf16);
  state_.runMode = args_.runMode;
  if (args_.runMode != 2) {
    // On its own, the last conversion can be undone later; inside Tabulix,
    // only from the final report.
    bDeshacer_ = MakeButton(footPanel_, ids::kBDeshacer, Wide(ui::Translated(ui::mform::kDeshacer)),
                            {101, 56, 75, 25}, FontMsSansSerif(11));
    SetHelpContext(bDeshacer_, kHelpWindows);
    undoTip_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                               WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX, CW_USEDEFAULT,
                               CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                               GetModuleHandleW(nullptr), nullptr);
    // The tip belongs to the button, which takes the mouse while enabled,
    // and to the button's place on the panel, which takes it while the
    // button is disabled: there it says there is nothing to undo.
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof(tool);
    tool.uFlags = TTF_SUBCLASS;
    tool.hwnd = footPanel_;
    tool.uId = ids::kBDeshacer;
    tool.lpszText = const_cast<wchar_t*>(L"");
    SendMessageW(undoTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    tool.uFlags = TTF_SUBCLASS | TTF_IDISHWND;
    tool.uId = reinterpret_cast<UINT_PTR>(bDeshacer_);
    SendMessageW(undoTip_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
    SendMessageW(undoTip_, TTM_SETMAXTIPWIDTH, 0, 600);
    ShowUndo();
    return;
  }
  if (args_.mitad == ui::Half::Import) {
    ShowWindow(itacaToTabulixPanel_, SW_HIDE);
    MoveControl(tabulixToItacaPanel_, {0, 0, kWidth, kHeight});
  } else if (args_.mitad == ui::Half::Export) {
    ShowWindow(tabulixToItacaPanel_, SW_HIDE);
    MoveControl(itacaToTabulixPanel_, {0, 0, kWidth, kHeight});
  }
  // The foot stays over the half, so "&Salir" and help remain at hand.
  SetWindowPos(footPanel_, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TMForm::Start() {
  HWND form = Handle();
  if (!args_.error.empty()) ShowError(form, Wide(args_.error));
  if (args_.runMode == 2) {
    // The host handle is used as Tabulix gives it.
    host_ = reinterpret_cast<HWND>(static_cast<UINT_PTR>(*args_.hostHandle));
    SetWindowLongPtrW(form, GWL_STYLE, kStyleEmbedded);
    SetParent(form, host_);
    const UINT dpi = DpiOf(form);
    SetWindowPos(form, nullptr, 0, 0, Scale(kWidth, dpi), Scale(kHeight, dpi),
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_NOACTIVATE);
    // Tabulix may close its window without closing ours first.
    SetTimer(form, kHostTimer, kHostTimerMs, nullptr);
  } else {
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    RECT outer;
    GetWindowRect(form, &outer);
    const int w = outer.right - outer.left;
    const int h = outer.bottom - outer.top;
    SetWindowPos(form, nullptr, area.left + (area.right - area.left - w) / 2,
                 area.top + (area.bottom - area.top - h) / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowWindow(form, SW_SHOW);
  ShowKeyboardCues(form);
  // The keyboard is the program's from the start, inside Tabulix too: the
  // run button of the half on show has the focus.
  if (args_.runMode == 2) SetForegroundWindow(GetAncestor(form, GA_ROOT));
  SetFocus(args_.mitad == ui::Half::Import ? bImportar_ : bExportar_);
  UpdateWindow(form);
}

void TMForm::BExportarClick() {
  Run(&velmora::BExportarClick);
}

void TMForm::BImportarClick() {
  Run(&velmora::BImportarClick);
}

// "F1 Ayuda" opens the help file at its contents; F1 on the focused button
// opens the topic of its context number.
void TMForm::Button1Click() {
  ShowHelp(Handle(), kHelpContents);
}

void TMForm::BDeshacerClick() {
  // The tables are as before the conversion; the run buttons stay as after
  // any finished run: one conversion per start.
  if (UndoLastConversion(Handle(), state_.xtemp)) state_.resultCode = 0;
  ShowState();
  HWND focused = GetFocus();
  if (focused == nullptr || !IsChild(Handle(), focused)) RestoreFocus();
}

void TMForm::ShowUndo() {
  if (bDeshacer_ == nullptr) return;
  const std::optional<UndoSummary> ultima = WhatUndoWouldPutBack(state_.xtemp);
  // The keyboard is not lost with the button it was on.
  if (!ultima && GetFocus() == bDeshacer_) SetFocus(helpButton_);
  EnableWindow(bDeshacer_, ultima.has_value());
  std::wstring texto = Wide(UndoButtonTip(ultima));
  TTTOOLINFOW tool{};
  tool.cbSize = sizeof(tool);
  tool.hwnd = footPanel_;
  tool.uId = ids::kBDeshacer;
  RECT area;
  GetWindowRect(bDeshacer_, &area);
  MapWindowPoints(HWND_DESKTOP, footPanel_, reinterpret_cast<POINT*>(&area), 2);
  tool.rect = area;
  SendMessageW(undoTip_, TTM_NEWTOOLRECTW, 0, reinterpret_cast<LPARAM>(&tool));
  tool.lpszText = texto.data();
  SendMessageW(undoTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  TTTOOLINFOW onButton{};
  onButton.cbSize = sizeof(onButton);
  onButton.uFlags = TTF_IDISHWND;
  onButton.hwnd = footPanel_;
  onButton.uId = reinterpret_cast<UINT_PTR>(bDeshacer_);
  onButton.lpszText = texto.data();
  SendMessageW(undoTip_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&onButton));
}

void TMForm::RestoreFocus() {
  // A window that is no dialog gets the focus itself when activated: the
  // control that had it gets it back, or, when that one has gone off (the
  // undo button after an undo), the next one.
  HWND form = Handle();
  HWND target = focusBefore_;
  if (target != nullptr && (!IsWindow(target) || !IsChild(form, target))) target = nullptr;
  if (target != nullptr && (!IsWindowEnabled(target) || !IsWindowVisible(target))) {
    target = GetNextDlgTabItem(form, target, FALSE);
  }
  if (target == nullptr) target = GetNextDlgTabItem(form, nullptr, FALSE);
  if (target != nullptr) SetFocus(target);
}

void TMForm::DpiChanged(UINT dpi) {
  Window::DpiChanged(dpi);
  if (args_.runMode == 2 && (GetWindowLongPtrW(Handle(), GWL_STYLE) & WS_CHILD) != 0) {
    SetWindowPos(Handle(), nullptr, 0, 0, Scale(kWidth, dpi), Scale(kHeight, dpi),
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  ShowUndo();  // the tip's place on the panel
}

void TMForm::Run(RunOutcome (*run)(MainWindowState&, DesktopDialogs&)) {
  // The language is taken whatever its letter case and accents; any other
  // text is refused before the run starts.
  const std::optional<std::string> idioma = TakeLanguage(Handle(), comboBoxValCast_);
  if (!idioma) return;
  state_.idioma = *idioma;
  running_ = true;
  try {
    run(state_, *dialogs_);
  } catch (const Error& e) {
    // The run stops where it is; the result code and the buttons stay.
    ClearHourglass();
    ShowError(Handle(), Wide(e.what()));
  } catch (const std::exception& e) {
    ClearHourglass();
    ShowError(Handle(), L"Error inesperado: " + Wide(e.what()));
  }
  running_ = false;
  if (dialogs_->TakeUndoneInReport()) {
    // Undone from the final report: the tables are as before, and Tabulix
    // hears that nothing finished.
    state_.resultCode = 0;
  }
  ClearHourglass();
  ShowState();
  if (hostGone_) PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

void TMForm::ShowState() {
  const std::wstring idioma = WideFromCp(state_.idioma);
  if (WindowText(comboBoxValCast_) != idioma) SetWindowTextW(comboBoxValCast_, idioma.c_str());
  SendMessageW(listBoxPlanti_, LB_RESETCONTENT, 0, 0);
  for (const HourSlot& slot : state_.horas) {
    SendMessageW(listBoxPlanti_, LB_ADDSTRING, 0,
                 reinterpret_cast<LPARAM>(WideFromCp(HourSlotText(slot)).c_str()));
  }
  EnableWindow(bExportar_, state_.buttonsEnabled);
  EnableWindow(bImportar_, state_.buttonsEnabled);
  ShowUndo();
}

void TMForm::ReportToTabulix() {
  if (state_.runMode != 2 || reported_) return;
  reported_ = true;
  const std::filesystem::path ini = ui::TabulixIniPath();
  try {
    ui::WriteResultCode(ini, state_.resultCode);
  } catch (const std::exception& e) {
    // Tabulix waits for the window to close: it closes anyway, after saying
    // where and why the outcome could not be written.
    ShowError(Handle(), L"No se puede escribir en " + ini.wstring() + L"\n" + Wide(e.what()));
  }
}

void TMForm::FormClose() {
  ReportToTabulix();
  DestroyWindow(Handle());
}

void TMForm::WatchHost() {
  if (host_ == nullptr || IsWindow(host_)) return;
  // Tabulix's window is gone: close and report what has finished (0 unless
  // a run has). A run still going closes the window when it ends.
  KillTimer(Handle(), kHostTimer);
  hostGone_ = true;
  if (!running_) PostMessageW(Handle(), WM_CLOSE, 0, 0);
}

LRESULT TMForm::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case ids::kBExportar:
          BExportarClick();
          return 0;
        case ids::kBImportar:
          BImportarClick();
          return 0;
        case ids::kButton1:
          Button1Click();
          return 0;
        case ids::kBDeshacer:
          BDeshacerClick();
          return 0;
        case ids::kBClose:
          PostMessageW(Handle(), WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = GetFocus();
        if (focused != nullptr && IsChild(Handle(), focused)) focusBefore_ = focused;
        break;
      }
      // Another program (velmora-cli) may have converted or undone meanwhile.
      if (!running_) ShowUndo();
      if (HIWORD(wParam) == 0) {
        RestoreFocus();
        return 0;
      }
      break;
    case WM_TIMER:
      if (wParam == kHostTimer) {
        WatchHost();
        return 0;
      }
      break;
    case WM_CLOSE:
      if (running_) return 0;  // a run ends first; it closes the window itself
      FormClose();
      return 0;
    case WM_DESTROY:
      // Destroyed with Tabulix's window, without closing first.
      ReportToTabulix();
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return Window::HandleMessage(message, wParam, lParam);
}

}  // namespace velmora::win
