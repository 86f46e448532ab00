/*
 * Builds and runs the modal end-of-run dialog. The constructor measures the message, summary and
 * report with GDI, sizes the window to fit within nine tenths of the work area, and creates every
 * control at computed positions. ShowModal focuses Aceptar and enters the modal loop; Command
 * routes the buttons: Aceptar and Cancel close, Copiar puts the report on the clipboard, Guardar
 * writes it through a save dialog. The report is held once with CR LF line ends, so the edit box,
 * clipboard and file all get the same text.
 */
#include "win32/informe_final.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "formats/files/atomic_write.h"
#include "win32/controls.h"
#include "win32/help.h"
#include "win32/look.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

constexpr int kIdMensaje = 0xFFFF;  // as in a message box, where Tabulix looks for the text
constexpr int kIdIcono = 401;
constexpr int kIdResumen = 402;
constexpr int kIdInforme = 403;
constexpr int kIdCopiar = 404;
constexpr int kIdGuardar = 405;
constexpr int kMargen = 12;
constexpr int kBoton = 25;
// A summary wider than this is wrapped into lines (pixels).
constexpr int kAnchoResumen = 440;

// Lines end in CR LF in a Windows edit box and text file.
std::wstring WithCrLf(const std::string& utf8) {
  // Every CR is dropped and one is put back before each LF, so "a\r\nb\n" becomes "a\r\nb\r\n" and
  // no line ends up with two CRs.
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
  // With wrapWidth 0, DT_CALCRECT widens the rectangle to the longest line; with a width, it keeps
  // that width and grows only in height.
  RECT r{0, 0, wrapWidth, 0};
  // Empty text is measured as a single space, so it still takes one line's height.
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r,
            DT_CALCRECT | DT_NOPREFIX | (wrapWidth > 0 ? DT_WORDBREAK | DT_EDITCONTROL : 0));
  // The previous font goes back into the screen DC before the DC is released.
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right, r.bottom};
}

}  // namespace

// With no document, the save dialog offers a bare "informe.txt".
TInformeFinal::TInformeFinal(HWND owner, const std::string& text, const Report& report)
    : ModalWindow(owner),
      informe_(WithCrLf(report.Text())),
      archivo_(report.document.empty() ? std::filesystem::path(L"informe.txt")
                                       : ReportFileBeside(report.document)) {
  Create(L"Velmora", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 0, 0, 400, 300,
         owner);
  HWND dialog = Handle();
  SetHelpContext(dialog, kAyudaInforme);
  const HFONT font = FontMsSansSerif(11);
  const HFONT fixed = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  const std::wstring mensaje = Wide(text);
  const std::wstring resumen = WithCrLf(report.Summary());

  // Sizes from the content, within the screen: the report's box as wide as
  // its lines, the summary wrapped to the width it is given.
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  // Nine tenths of the work area bound the dialog: a 1920 by 1040 area allows at most 1728 by 936.
  const int maxAncho = (area.right - area.left) * 9 / 10;
  const int maxAlto = (area.bottom - area.top) * 9 / 10;
  const SIZE tamMensaje = TextExtent(font, mensaje);
  const SIZE tamResumenSinCortar = TextExtent(font, resumen);
  const SIZE tamInforme = TextExtent(fixed, informe_);
  const int icono = GetSystemMetrics(SM_CXICON);
  // Left edge of the text column: margin, icon, margin; with a 32-pixel icon, 56.
  const int texto = kMargen + icono + kMargen;
  // The widest of: the message line, the summary capped at kAnchoResumen, the report plus a
  // vertical scroll bar and 8 pixels of edges, and a floor of 330 plus both margins (354). That
  // widest value is then capped by maxAncho.
  const int ancho = std::min(
      maxAncho,
      std::max({texto + static_cast<int>(tamMensaje.cx) + kMargen,
                texto + std::min(static_cast<int>(tamResumenSinCortar.cx), kAnchoResumen) + kMargen,
                static_cast<int>(tamInforme.cx) + GetSystemMetrics(SM_CXVSCROLL) + 8 + 2 * kMargen,
                330 + 2 * kMargen}));
  // With width 354 and a 32-pixel icon, this leaves 354 - 56 - 12 = 286 pixels for the message and
  // the summary.
  const int anchoTexto = ancho - texto - kMargen;
  // The summary is measured a second time, now wrapped to the final column width, so its height
  // counts the wrapped lines.
  const SIZE tamResumen = TextExtent(font, resumen, anchoTexto);
  // The upper block is as tall as the taller of two things: the icon, or the message plus a
  // 6-pixel gap plus the summary.
  const int arriba = kMargen + std::max<int>(icono, tamMensaje.cy + 6 + tamResumen.cy) + kMargen;
  // The report box is at least 60 pixels. At most, it takes what nine tenths of the height leave
  // after the upper block, the button row, the margins and 40 more. The inner max keeps that upper
  // bound from falling below 60, since std::clamp needs its low bound no greater than its high
  // one.
  const int altoInforme =
      std::clamp(static_cast<int>(tamInforme.cy) + GetSystemMetrics(SM_CYHSCROLL) + 8, 60,
                 std::max(60, maxAlto - arriba - kBoton - 4 * kMargen - 40));
  const int alto = arriba + altoInforme + kMargen + kBoton + kMargen;

  MakeControl(dialog, L"STATIC", L"", SS_ICON, kIdIcono, {kMargen, kMargen, icono, icono}, font);
  // The warning icon shows when the report left something out; otherwise the information icon
  // shows.
  SendDlgItemMessageW(dialog, kIdIcono, STM_SETICON,
                      reinterpret_cast<WPARAM>(
                          LoadIconW(nullptr, report.LeftOut() ? IDI_WARNING : IDI_INFORMATION)),
                      0);
  MakeControl(dialog, L"STATIC", mensaje, SS_NOPREFIX, kIdMensaje,
              {texto, kMargen, anchoTexto, tamMensaje.cy}, font);
  // A path longer than a line is broken too, as an edit box breaks it.
  MakeControl(dialog, L"STATIC", resumen, SS_NOPREFIX | SS_LEFT | SS_EDITCONTROL, kIdResumen,
              {texto, kMargen + tamMensaje.cy + 6, anchoTexto, tamResumen.cy}, font);
  MakeControl(dialog, L"EDIT", informe_,
              WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                  ES_AUTOHSCROLL | ES_AUTOVSCROLL,
              kIdInforme, {kMargen, arriba, ancho - 2 * kMargen, altoInforme}, fixed);
  const int fila = arriba + altoInforme + kMargen;
  MakeButton(dialog, kIdCopiar, L"&Copiar", {kMargen, fila, 75, kBoton}, font);
  MakeButton(dialog, kIdGuardar, L"&Guardar informe…", {kMargen + 85, fila, 110, kBoton}, font);
  MakeButton(dialog, IDOK, L"&Aceptar", {ancho - kMargen - 75, fila, 75, kBoton}, font, true);

  SetClientSize(dialog, ancho, alto);
  CentreOnOwner(dialog, owner);
  ShowKeyboardCues(dialog);
}

// The keyboard starts on Aceptar before the modal loop begins.
void TInformeFinal::ShowModal() {
  SetFocus(GetDlgItem(Handle(), IDOK));
  MessageBeep(MB_ICONINFORMATION);
  RunModalLoop();
}

void TInformeFinal::Copiar() {
  // If another window holds the clipboard open, the copy does nothing.
  if (!OpenClipboard(Handle())) return;
  EmptyClipboard();
  // The size counts the terminating null, which the copy below includes.
  const std::size_t bytes = (informe_.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (memory != nullptr) {
    std::copy_n(informe_.c_str(), informe_.size() + 1, static_cast<wchar_t*>(GlobalLock(memory)));
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds the clipboard owns the memory, so it is freed here only on
    // failure.
    if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
  }
  CloseClipboard();
}

void TInformeFinal::Guardar() {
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
  dialog.lpstrDefExt = L"txt";
  // OFN_NOCHANGEDIR keeps browsing from changing the process's current folder; OFN_OVERWRITEPROMPT
  // asks before replacing a file.
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  // A cancelled or failed dialog returns without writing anything.
  if (!GetSaveFileNameW(&dialog)) return;
  try {
    // UTF-8 with its mark, so that Notepad shows the accents.
    WriteFileAtomically(std::filesystem::path(file.data()), "\xEF\xBB\xBF" + Utf8(informe_));
  } catch (const std::exception& e) {
    // A failed write is reported, and the dialog stays open.
    MessageBoxW(Handle(), Wide(e.what()).c_str(), L"Velmora", MB_OK | MB_ICONERROR);
  }
}

// IDCANCEL closes the same way as Aceptar. Ids not listed return false, so the base window handles
// them.
bool TInformeFinal::Command(int id, WORD /*code*/) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      Close();
      return true;
    case kIdCopiar:
      Copiar();
      return true;
    case kIdGuardar:
      Guardar();
      return true;
    default:
      return false;
  }
}

}  // namespace velmora::win
