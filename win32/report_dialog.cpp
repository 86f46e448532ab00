#include "win32/report_dialog.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "formats/files/atomic_write.h"
#include "ui/informe_layout.h"
#include "win32/controls.h"
#include "win32/dpi.h"
#include "win32/file_dialogs.h"
#include "win32/help.h"
#include "win32/look.h"
#include "win32/undo_last.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

constexpr int kIdMessage = 0xFFFF;  // as in a message box, where Tabulix looks for the text
constexpr int kIdIcon = 401;
constexpr int kIdSummary = 402;
constexpr int kIdReport = 403;
constexpr int kIdCopy = 404;
constexpr int kIdSave = 405;
constexpr int kIdUndo = 406;
constexpr int kMargin = 12;
constexpr int kButtonHeight = 25;

// Lines end in CR LF in a Windows edit box and text file.
std::wstring WithCrLf(const std::string& utf8) {
  std::wstring text;
  for (wchar_t c : Wide(utf8)) {
    if (c == L'\r') continue;
    if (c == L'\n') text += L'\r';
    text += c;
  }
  return text;
}

// The size `text` takes in `font`; with `wrapWidth`, broken into lines no
// wider than it.
SIZE TextExtent(HFONT font, const std::wstring& text, int wrapWidth = 0) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, wrapWidth, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r,
            DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK | DT_EDITCONTROL : 0));
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right, r.bottom};
}

}  // namespace

ReportDialog::ReportDialog(HWND owner, const std::string& text, const Report& report,
                           std::optional<std::filesystem::path> xtemp)
    : ModalWindow(owner),
      ownerWindow_(owner),
      mensaje_(Wide(text)),
      resumen_(WithCrLf(report.Summary())),
      informe_(WithCrLf(report.Text())),
      archivo_(report.document.empty()
                   ? std::filesystem::path(Wide(std::string(ui::informe::kArchivoSinDocumento) + ".txt"))
                   : ReportFileBeside(report.document)) {
  // Only a conversion that went through, and whose record is still there,
  // can be undone.
  if (xtemp && WhatUndoWouldPutBack(*xtemp)) xtemp_ = std::move(xtemp);
  Create(kApplicationTitle.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 0, 0,
         400, 300, owner);
  HWND dialog = Handle();
  SetHelpContext(dialog, kHelpReport);
  const HFONT font = FontMsSansSerif(11);
  // The places are set by Layout.
  MakeControl(dialog, L"STATIC", L"", SS_ICON, kIdIcon, {}, font);
  SendDlgItemMessageW(dialog, kIdIcon, STM_SETICON,
                      reinterpret_cast<WPARAM>(
                          LoadIconW(nullptr, report.LeftOut() ? IDI_WARNING : IDI_INFORMATION)),
                      0);
  MakeControl(dialog, L"STATIC", mensaje_, SS_NOPREFIX, kIdMessage, {}, font);
  // A path longer than a line is broken too, as an edit box breaks it.
  MakeControl(dialog, L"STATIC", resumen_, SS_NOPREFIX | SS_LEFT | SS_EDITCONTROL, kIdSummary, {},
              font);
  MakeControl(dialog, L"EDIT", informe_,
              WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                  ES_AUTOHSCROLL | ES_AUTOVSCROLL,
              kIdReport, {}, static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT)));
  MakeButton(dialog, kIdCopy, Wide(ui::informe::kCopiar), {}, font);
  MakeButton(dialog, kIdSave, Wide(ui::informe::kGuardarInforme), {}, font);
  if (xtemp_) {
    MakeButton(dialog, kIdUndo, Wide(ui::informe::kDeshacerConversion), {}, font);
  }
  MakeButton(dialog, IDOK, Wide(ui::informe::kAceptar), {}, font, true);
  Layout(DpiOf(dialog));
  CentreOnOwner(dialog, owner);
  ShowKeyboardCues(dialog);
}

void ReportDialog::Layout(UINT dpi) {
  HWND dialog = Handle();
  auto px = [dpi](int value) { return Scale(value, dpi); };
  const HFONT font = FontAt(FontMsSansSerif(11), dpi);
  const HFONT fixed =
      reinterpret_cast<HFONT>(SendDlgItemMessageW(dialog, kIdReport, WM_GETFONT, 0, 0));
  const int margen = px(kMargin);
  const int boton = px(kButtonHeight);

  // Sizes from the content, within the screen: the report's box as wide as
  // its lines, the summary wrapped to the width it is given.
  // The screen it opens on, its owner's; once shown, the one it was moved to.
  HMONITOR monitor =
      MonitorFromWindow(IsWindowVisible(dialog) || ownerWindow_ == nullptr ? dialog : ownerWindow_,
                        MONITOR_DEFAULTTOPRIMARY);
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  GetMonitorInfoW(monitor, &info);
  const RECT area = info.rcWork;
  const int maxAncho = (area.right - area.left) * 9 / 10;
  const int maxAlto = (area.bottom - area.top) * 9 / 10;
  const SIZE tamMensaje = TextExtent(font, mensaje_);
  const SIZE tamResumenSinCortar = TextExtent(font, resumen_);
  const SIZE tamInforme = TextExtent(fixed, informe_);
  const int icono = GetSystemMetrics(SM_CXICON);
  const int texto = margen + icono + margen;

  // The buttons' row: each as drawn, or wider where its caption asks.
  struct ButtonBox {
    int id;
    int ancho;
  };
  std::vector<ButtonBox> fila;
  for (const ButtonBox& b : {ButtonBox{kIdCopy, 75}, ButtonBox{kIdSave, 110},
                             ButtonBox{kIdUndo, 75}, ButtonBox{IDOK, 75}}) {
    HWND button = GetDlgItem(dialog, b.id);
    if (button == nullptr) continue;
    const int caption = static_cast<int>(TextExtent(font, WindowText(button)).cx);
    fila.push_back({b.id, std::max(px(b.ancho), caption + px(16))});
  }
  int anchoFila = 2 * margen;
  for (const ButtonBox& b : fila) anchoFila += b.ancho + px(10);

  const int ancho = std::min(
      maxAncho,
      std::max(
          {texto + static_cast<int>(tamMensaje.cx) + margen,
           texto +
               std::min(static_cast<int>(tamResumenSinCortar.cx), px(ui::informe::kSummaryWidth)) +
               margen,
           static_cast<int>(tamInforme.cx) + GetSystemMetrics(SM_CXVSCROLL) + px(8) + 2 * margen,
           px(330) + 2 * margen, anchoFila}));
  const int anchoTexto = ancho - texto - margen;
  const SIZE tamResumen = TextExtent(font, resumen_, anchoTexto);
  const int arriba = margen + std::max<int>(icono, tamMensaje.cy + px(6) + tamResumen.cy) + margen;
  const int altoInforme =
      std::clamp(static_cast<int>(tamInforme.cy) + GetSystemMetrics(SM_CYHSCROLL) + px(8), px(60),
                 std::max(px(60), maxAlto - arriba - boton - 4 * margen - px(40)));
  const int alto = arriba + altoInforme + margen + boton + margen;

  auto place = [dialog](int id, int left, int top, int width, int height) {
    SetWindowPos(GetDlgItem(dialog, id), nullptr, left, top, width, height,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  };
  place(kIdIcon, margen, margen, icono, icono);
  place(kIdMessage, texto, margen, anchoTexto, tamMensaje.cy);
  place(kIdSummary, texto, margen + tamMensaje.cy + px(6), anchoTexto, tamResumen.cy);
  place(kIdReport, margen, arriba, ancho - 2 * margen, altoInforme);
  // Copiar, Guardar informe… and Deshacer on the left; Aceptar on the right.
  const int top = arriba + altoInforme + margen;
  int left = margen;
  for (const ButtonBox& b : fila) {
    if (b.id == IDOK) {
      place(b.id, ancho - margen - b.ancho, top, b.ancho, boton);
    } else {
      place(b.id, left, top, b.ancho, boton);
      left += b.ancho + px(10);
    }
  }
  SetClientSizePx(dialog, ancho, alto);
}

void ReportDialog::DpiChanged(UINT dpi) {
  ModalWindow::DpiChanged(dpi);
  Layout(dpi);
}

void ReportDialog::ShowModal() {
  SetFocus(GetDlgItem(Handle(), IDOK));
  MessageBeep(MB_ICONINFORMATION);
  RunModalLoop();
}

void ReportDialog::Copy() {
  if (!OpenClipboard(Handle())) return;
  EmptyClipboard();
  const std::size_t bytes = (informe_.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory != nullptr) {
    std::copy_n(informe_.c_str(), informe_.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

void ReportDialog::Guardar() {
  // The same name the Qt program offers: beside the document, named after it.
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring nombre = archivo_.wstring();
  std::copy(nombre.begin(), nombre.begin() + std::min(nombre.size(), file.size() - 1),
            file.begin());
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = L"Texto (*.txt)\0*.txt\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  const std::wstring extension = L"txt";
  dialog.lpstrDefExt = extension.c_str();
  dialog.lpstrTitle = L"Guardar informe";
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  CentreOnOwner(dialog);
  if (!GetSaveFileNameW(&dialog)) return;
  try {
    // UTF-8 with its mark, so that Notepad shows the accents.
    WriteFileAtomically(std::filesystem::path(file.data()), "\xEF\xBB\xBF" + Utf8(informe_));
  } catch (const std::exception& e) {
    MessageBoxW(Handle(), Wide(e.what()).c_str(), kApplicationTitle.c_str(), MB_OK | MB_ICONERROR);
  }
}

void ReportDialog::Undo() {
  if (!xtemp_ || deshecha_) return;
  if (!UndoLastConversion(Handle(), *xtemp_)) return;
  // Once: the conversion is no longer there to undo. The focus, if it was
  // on the button, goes to Aceptar.
  deshecha_ = true;
  HWND button = GetDlgItem(Handle(), kIdUndo);
  if (GetFocus() == button) SetFocus(GetDlgItem(Handle(), IDOK));
  EnableWindow(button, FALSE);
}

bool ReportDialog::Command(int id, WORD /*code*/) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      Close();
      return true;
    case kIdCopy:
      Copy();
      return true;
    case kIdSave:
      Guardar();
      return true;
    case kIdUndo:
      Undo();
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::win
