#include "win32/informe_final.h"

#include <commdlg.h>

#include <algorithm>
#include <vector>

#include "formats/files/atomic_write.h"
#include "win32/controls.h"
#include "win32/look.h"
#include "win32/win_text.h"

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

SIZE TextExtent(HFONT font, const std::wstring& text) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  RECT r{0, 0, 0, 0};
  DrawTextW(dc, text.empty() ? L" " : text.c_str(), -1, &r, DT_CALCRECT | DT_NOPREFIX);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return SIZE{r.right, r.bottom};
}

}  // namespace

TInformeFinal::TInformeFinal(HWND owner, const std::string& text, const Report& report,
                             std::filesystem::path folder)
    : ModalWindow(owner), informe_(WithCrLf(report.Text())), folder_(std::move(folder)) {
  Create(L"Velmora", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, 0, 0, 400, 300,
         owner);
  HWND dialog = Handle();
  const HFONT font = FontMsSansSerif(11);
  const HFONT fixed = static_cast<HFONT>(GetStockObject(ANSI_FIXED_FONT));
  const std::wstring mensaje = Wide(text);
  const std::wstring resumen = WithCrLf(report.Summary());

  // Sizes from the content, within the screen.
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  const int maxAncho = (area.right - area.left) * 9 / 10;
  const int maxAlto = (area.bottom - area.top) * 9 / 10;
  const SIZE tamMensaje = TextExtent(font, mensaje);
  const SIZE tamResumen = TextExtent(font, resumen);
  const SIZE tamInforme = TextExtent(fixed, informe_);
  const int icono = GetSystemMetrics(SM_CXICON);
  const int ancho = std::min(
      maxAncho,
      std::max({icono + kMargen + static_cast<int>(std::max(tamMensaje.cx, tamResumen.cx)),
                static_cast<int>(tamInforme.cx) + GetSystemMetrics(SM_CXVSCROLL) + 8, 330}) +
          2 * kMargen);
  const int arriba = kMargen + std::max<int>(icono, tamMensaje.cy + 6 + tamResumen.cy) + kMargen;
  const int altoInforme =
      std::clamp(static_cast<int>(tamInforme.cy) + GetSystemMetrics(SM_CYHSCROLL) + 8, 60,
                 std::max(60, maxAlto - arriba - kBoton - 4 * kMargen - 40));
  const int alto = arriba + altoInforme + kMargen + kBoton + kMargen;

  MakeControl(dialog, L"STATIC", L"", SS_ICON, kIdIcono, {kMargen, kMargen, icono, icono}, font);
  SendDlgItemMessageW(dialog, kIdIcono, STM_SETICON,
                      reinterpret_cast<WPARAM>(
                          LoadIconW(nullptr, report.LeftOut() ? IDI_WARNING : IDI_INFORMATION)),
                      0);
  const int texto = kMargen + icono + kMargen;
  MakeControl(dialog, L"STATIC", mensaje, SS_NOPREFIX, kIdMensaje,
              {texto, kMargen, ancho - texto - kMargen, tamMensaje.cy}, font);
  MakeControl(dialog, L"STATIC", resumen, SS_NOPREFIX, kIdResumen,
              {texto, kMargen + tamMensaje.cy + 6, ancho - texto - kMargen, tamResumen.cy}, font);
  MakeControl(dialog, L"EDIT", informe_,
              WS_BORDER | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP | ES_MULTILINE | ES_READONLY |
                  ES_AUTOHSCROLL | ES_AUTOVSCROLL,
              kIdInforme, {kMargen, arriba, ancho - 2 * kMargen, altoInforme}, fixed);
  const int fila = arriba + altoInforme + kMargen;
  MakeButton(dialog, kIdCopiar, L"Copiar", {kMargen, fila, 75, kBoton}, font);
  MakeButton(dialog, kIdGuardar, L"Guardar informe…", {kMargen + 85, fila, 110, kBoton}, font);
  MakeButton(dialog, IDOK, L"Aceptar", {ancho - kMargen - 75, fila, 75, kBoton}, font, true);

  SetClientSize(dialog, ancho, alto);
  RECT outer;
  GetWindowRect(dialog, &outer);
  SetWindowPos(dialog, nullptr,
               area.left + (area.right - area.left - (outer.right - outer.left)) / 2,
               area.top + (area.bottom - area.top - (outer.bottom - outer.top)) / 2, 0, 0,
               SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TInformeFinal::ShowModal() {
  SetFocus(GetDlgItem(Handle(), IDOK));
  MessageBeep(MB_ICONINFORMATION);
  RunModalLoop();
}

void TInformeFinal::Copiar() {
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

void TInformeFinal::Guardar() {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring nombre = L"informe.txt";
  std::copy(nombre.begin(), nombre.end(), file.begin());
  const std::wstring carpeta = folder_.wstring();
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = Handle();
  dialog.lpstrFilter = L"Texto (*.txt)\0*.txt\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrInitialDir = carpeta.empty() ? nullptr : carpeta.c_str();
  dialog.lpstrDefExt = L"txt";
  dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return;
  try {
    // UTF-8 with its mark, so that Notepad shows the accents.
    WriteFileAtomically(std::filesystem::path(file.data()), "\xEF\xBB\xBF" + Utf8(informe_));
  } catch (const std::exception& e) {
    MessageBoxW(Handle(), Wide(e.what()).c_str(), L"Velmora", MB_OK | MB_ICONERROR);
  }
}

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
