/*
 * Builds the CurExp dialog inside a gradient panel: a label shows the school year chosen so far,
 * and an editable combo lists the years SchoolYearChoice offers. Each edit or pick in the combo
 * goes to the SchoolYearChoice and refreshes the label. The combo's inner edit is subclassed so
 * that Up and Down step to the neighbouring year from whatever has been typed. ShowModal runs the
 * loop and returns the year only when the dialog was closed by Continuar or Enter.
 */
#include "win32/cursoexport.h"

#include <vector>

#include "ui/curexp_layout.h"
#include "ui/translated.h"
#include "win32/control_ids.h"
#include "win32/controls.h"
#include "win32/gradient_panel.h"
#include "win32/help.h"
#include "win32/look.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

// Outer size, as the dialog was drawn; it opens centred on the main window.
constexpr int kWidth = ui::curexp::kOuterSize.width;
constexpr int kHeight = ui::curexp::kOuterSize.height;
// The property under which the year edit keeps this dialog, so the static subclass procedure can
// find its instance.
constexpr const wchar_t* kSelfProp = L"VelmoraCurExp";

}  // namespace

// The controls are made on the panel in tab order, after the dialog's help topics are set;
// centring and keyboard cues come last, once every control exists.
TCurExp::TCurExp(HWND owner, const std::string& cursoDestino, int anyoActual)
    : ModalWindow(owner), eleccion_(cursoDestino, anyoActual) {
  Create(Wide(ui::Translated(ui::curexp::kCaption)).c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
         WS_EX_DLGMODALFRAME, 0, 0, kWidth, kHeight, owner);
  HWND dialog = Handle();
  SetHelpContext(dialog, kHelpWindows);
  SetWindowTopic(dialog, kHelpCursoDestino);
  panel_ = MakeGradientPanel(dialog, ids::kCurExpDraw3D4, ui::curexp::kPanelBox, colors::kSkyBlue,
                             colors::kWhite, InactiveTitleText());
  SetHelpContext(panel_, kHelpButtons);
  // The panel carries the dialog's caption too, so it can be found by the same name.
  SetWindowTextW(panel_, Wide(ui::Translated(ui::curexp::kCaption)).c_str());  // named as its window
  MakeLabel(panel_, ids::kLabelCurso, Wide(ui::Translated(ui::curexp::kElija)),
            ui::curexp::kElijaBox, FontArial(13, true), GetSysColor(COLOR_WINDOWTEXT), true);
  MakeLabel(panel_, ids::kLabelCurSelected, Wide(ui::Translated(ui::curexp::kSeleccionado)),
            ui::curexp::kSeleccionadoBox, FontMsSansSerif(13, true), colors::kBlue, true);
  // Starts with an untranslated placeholder; FormActivate fills in the real label before the
  // dialog is shown.
  labelCurActual_ = MakeLabel(panel_, ids::kLabelCurActual, Wide(ui::curexp::kSinValor),
                              ui::curexp::kActualBox, FontMsSansSerif(16, true), colors::kRed);
  MakeLabel(panel_, ids::kLabelSeleccion, Wide(ui::Translated(ui::curexp::kSeleccion)),
            ui::curexp::kSeleccionBox, FontMsSansSerif(11, true), colors::kRed);
  std::vector<std::wstring> anyos;
  // The years come as CP1252 strings and are widened for the combo.
  for (const std::string& anyo : eleccion_.Years()) anyos.push_back(WideFromCp(anyo));
  comboBoxCurso_ = MakeCombo(panel_, ids::kComboBoxCurso, anyos, ui::curexp::kCursoBox,
                             FontMsSansSerif(11, true));
  SetBackColorOf(comboBoxCurso_, colors::kWhite);
  SetHelpContext(comboBoxCurso_, kHelpWindows);
  bitBtnContinuar_ =
      MakeButton(panel_, ids::kCurExpContinuar, Wide(ui::Translated(ui::curexp::kContinuar)),
                 ui::curexp::kContinuarBox, FontMsSansSerif(11, true), true);
  SetHelpContext(bitBtnContinuar_, kHelpButtons);
  // The edit part is found as the combo's child of class Edit; `this` is stored on it before the
  // procedure is swapped, so YearEditProc finds its dialog from the first message on.
  yearEdit_ = FindWindowExW(comboBoxCurso_, nullptr, L"Edit", nullptr);
  if (yearEdit_ != nullptr) {
    SetPropW(yearEdit_, kSelfProp, this);
    yearEditProc_ = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        yearEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TCurExp::YearEditProc)));
  }
  CentreOnOwner(dialog, owner);
  ShowKeyboardCues(dialog);
}

// Puts back the edit's own procedure and drops the property, but only while the edit window still
// exists.
TCurExp::~TCurExp() {
  if (yearEdit_ != nullptr && IsWindow(yearEdit_)) {
    SetWindowLongPtrW(yearEdit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(yearEditProc_));
    RemovePropW(yearEdit_, kSelfProp);
  }
}

// The label is filled and the focus set before the loop starts; after the loop the choice is
// closed only if the dialog ended by Continuar or Enter.
std::optional<std::string> TCurExp::ShowModal() {
  FormActivate();
  SetFocus(comboBoxCurso_);
  RunModalLoop();
  if (!continued_) return std::nullopt;
  return eleccion_.Close();
}

LRESULT CALLBACK TCurExp::YearEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = static_cast<TCurExp*>(GetPropW(edit, kSelfProp));
  // Without the property there is no dialog to call, so the message gets default handling.
  if (self == nullptr) return DefWindowProcW(edit, message, wParam, lParam);
  // Alt+Up and Alt+Down, and arrows while the list is open, are left to the combo, so they still
  // open and move in the drop-down list.
  if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) &&
      (GetKeyState(VK_MENU) & 0x8000) == 0 &&
      !SendMessageW(self->comboBoxCurso_, CB_GETDROPPEDSTATE, 0, 0)) {
    self->MoveYear(wParam == VK_UP ? -1 : 1);
    return 0;
  }
  return CallWindowProcW(self->yearEditProc_, edit, message, wParam, lParam);
}

bool TCurExp::MoveYear(int paso) {
  // From the typed year, not from the last item picked.
  const auto anyo = eleccion_.Neighbour(CpFromWide(WindowText(comboBoxCurso_)), paso);
  // No neighbour exists, so nothing changes.
  if (!anyo) return false;
  const std::wstring texto = WideFromCp(*anyo);
  const LRESULT index = SendMessageW(comboBoxCurso_, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                     reinterpret_cast<LPARAM>(texto.c_str()));
  // A year that is not among the items gives CB_ERR (-1) from CB_FINDSTRINGEXACT, and CB_SETCURSEL
  // with -1 clears the selection; the choice and the label still take the year.
  SendMessageW(comboBoxCurso_, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
  ComboBoxCursoChange(texto);
  return true;
}

void TCurExp::FormActivate() {
  SetLabelText(labelCurActual_, WideFromCp(eleccion_.Label()));
}

void TCurExp::ComboBoxCursoChange(const std::wstring& text) {
  eleccion_.SetText(CpFromWide(text));
  SetLabelText(labelCurActual_, WideFromCp(eleccion_.Label()));
}

// Handles Continuar, Enter and Escape as well as edits of the combo; any other command returns
// false and is left to the base window.
bool TCurExp::Command(int id, WORD code) {
  if (id == ids::kCurExpContinuar || id == IDOK || id == IDCANCEL) {
    // Continuar and Enter keep the year on show; Escape and the close box
    // end the run.
    continued_ = id != IDCANCEL;
    Close();
    return true;
  }
  // Typing and picking both update the choice, so the label always follows what the box shows.
  if (id == ids::kComboBoxCurso && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
    ComboBoxCursoChange(ComboText(comboBoxCurso_, code));
    return true;
  }
  return false;
}

}  // namespace velmora::win
