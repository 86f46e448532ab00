// Every window of the Windows program, made in this process, checked control
// by control: each label's and button's text fits the control's client area
// in the font the control is drawn with, and no such control overlaps a
// sibling. The modal dialogs are looked at from inside their own loops and
// then closed as the user would.
//
//   win32_fit DOC.XML [DPI [CLI.EXE FOLDER]]
//       exit status 0 when every text fits (and the screen has DPI dots per
//       inch, when given); with velmora-cli, the final reports are those of
//       a conversion it made in FOLDER, which offer to undo it
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "formats/i18n/translate.h"
#include "itaca/centro_reader.h"
#include "run/report.h"
#include "run_to_end.h"
#include "ui/main_window_state.h"
#include "ui/mform_layout.h"
#include "ui/translated.h"
#include "win32/cursoexport.h"
#include "win32/mainform.h"
#include "win32/plantihoras.h"
#include "win32/report_dialog.h"
#include "win32/win_text.h"

using velmora::test::RunToEnd;

namespace {

namespace win = velmora::win;

// What a push button's frame and focus rectangle take from its client area,
// on each side.
constexpr int kButtonFrameX = 4;
constexpr int kButtonFrameY = 2;

int failures = 0;
int checked = 0;  // captions looked at in the current window

std::string Narrow(const std::wstring& wide) {
  std::string out;
  for (wchar_t c : wide) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

void Fail(const std::string& where, HWND control, const std::string& what) {
  ++failures;
  wchar_t text[512] = L"";
  GetWindowTextW(control, text, 512);
  std::fprintf(stderr, "FALLO: %s: \"%s\" %s\n", where.c_str(), Narrow(text).c_str(), what.c_str());
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[64];
  const int n = GetClassNameW(window, buffer, 64);
  return std::wstring(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

std::vector<HWND> Children(HWND parent) {
  std::vector<HWND> found;
  for (HWND w = GetWindow(parent, GW_CHILD); w != nullptr; w = GetWindow(w, GW_HWNDNEXT)) {
    found.push_back(w);
  }
  return found;
}

// A static control with text, or a push button: what shows a caption.
bool ShowsCaption(HWND control) {
  const std::wstring cls = ClassOf(control);
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  if (GetWindowTextLengthW(control) == 0) return false;
  if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
    const LONG_PTR kind = style & SS_TYPEMASK;
    return kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT || kind == SS_LEFTNOWORDWRAP ||
           kind == SS_SIMPLE;
  }
  if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
    const LONG_PTR kind = style & BS_TYPEMASK;
    return kind == BS_PUSHBUTTON || kind == BS_DEFPUSHBUTTON;
  }
  return false;
}

// The text's size as the control draws it: wrapped to its width where the
// control wraps, '&' as a mnemonic where the control takes it so.
void CheckText(HWND control, const std::string& where) {
  const int length = GetWindowTextLengthW(control);
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(control, text.data(), length + 1)));
  const LONG_PTR style = GetWindowLongPtrW(control, GWL_STYLE);
  const bool button = lstrcmpiW(ClassOf(control).c_str(), L"Button") == 0;
  RECT client;
  GetClientRect(control, &client);
  int room = client.right;
  int height = client.bottom;
  UINT flags = DT_CALCRECT | DT_EXPANDTABS;
  if (button) {
    room -= 2 * kButtonFrameX;
    height -= 2 * kButtonFrameY;
    if ((style & BS_MULTILINE) != 0)
      flags |= DT_WORDBREAK;
    else
      flags |= DT_SINGLELINE;
  } else {
    if ((style & SS_NOPREFIX) != 0) flags |= DT_NOPREFIX;
    if ((style & SS_EDITCONTROL) != 0) flags |= DT_EDITCONTROL;  // long words broken too
    const LONG_PTR kind = style & SS_TYPEMASK;
    if (kind == SS_LEFT || kind == SS_CENTER || kind == SS_RIGHT) flags |= DT_WORDBREAK;
    if (kind == SS_SIMPLE) flags |= DT_SINGLELINE;
  }
  ++checked;
  HDC dc = GetDC(control);
  auto font = reinterpret_cast<HFONT>(SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = SelectObject(dc, font != nullptr ? font : GetStockObject(SYSTEM_FONT));
  RECT needed{0, 0, room, 0};
  DrawTextW(dc, text.c_str(), -1, &needed, flags);
  // A word longer than the line runs past the right edge even when wrapped.
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  std::printf("  %s: %ldx%ld en %dx%d\n", Narrow(text).c_str(), needed.right, needed.bottom, room,
              height);
  if (needed.right > room || needed.bottom > height) {
    Fail(where, control,
         "necesita " + std::to_string(needed.right) + "x" + std::to_string(needed.bottom) +
             " y tiene " + std::to_string(room) + "x" + std::to_string(height));
  }
}

RECT ScreenRect(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// Walks the window's controls, panels included.
void CheckControls(HWND parent, const std::string& where) {
  const std::vector<HWND> children = Children(parent);
  for (HWND control : children) {
    if (!IsWindowVisible(control)) continue;
    if (ShowsCaption(control)) {
      CheckText(control, where);
      const RECT mine = ScreenRect(control);
      for (HWND other : children) {
        if (other == control || !IsWindowVisible(other)) continue;
        const RECT theirs = ScreenRect(other);
        RECT both;
        if (IntersectRect(&both, &mine, &theirs)) {
          wchar_t text[256] = L"";
          GetWindowTextW(other, text, 256);
          Fail(where, control, "pisa \"" + Narrow(text) + "\" (" + Narrow(ClassOf(other)) + ")");
        }
      }
    }
    CheckControls(control, where);
  }
}

// A window with no caption to look at is a window the walk missed.
void CheckWindow(HWND window, const std::string& where) {
  checked = 0;
  std::printf("%s\n", where.c_str());
  CheckControls(window, where);
  if (checked == 0) {
    ++failures;
    std::fprintf(stderr, "FALLO: %s: ni un texto a la vista\n", where.c_str());
  }
}

// Runs `look` on the dialog once its modal loop has started, then closes it.
std::function<void()> pending;

void CALLBACK LookThenClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (pending) pending();
  pending = nullptr;
}

// A dialog lies whole inside the screen's work area.
void CheckInsideScreen(HWND dialog, const std::string& where) {
  RECT area;
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
  RECT r;
  GetWindowRect(dialog, &r);
  if (r.left < area.left || r.top < area.top || r.right > area.right || r.bottom > area.bottom) {
    ++failures;
    std::fprintf(stderr, "FALLO: %s: fuera de la pantalla (%ld,%ld)-(%ld,%ld)\n", where.c_str(),
                 r.left, r.top, r.right, r.bottom);
  }
}

void WhileModal(HWND dialog, const std::string& where) {
  pending = [dialog, where] {
    CheckWindow(dialog, where);
    CheckInsideScreen(dialog, where);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  };
  SetTimer(nullptr, 0, 300, &LookThenClose);
}

// The window is told that it now shows at `dpi` (moved to another screen),
// with the rectangle Windows would suggest: it takes that rectangle and lays
// its controls out again, "F1 A&yuda" ("F1 A&juda") where the drawing puts it at that
// scale, in a font grown alike; then every text still fits.
void MovedToDpi(HWND form, UINT dpi, const std::string& where) {
  RECT r;
  GetWindowRect(form, &r);
  RECT suggested{r.left, r.top, r.left + MulDiv(r.right - r.left, static_cast<int>(dpi), 96),
                 r.top + MulDiv(r.bottom - r.top, static_cast<int>(dpi), 96)};
  SendMessageW(form, 0x02E0 /* WM_DPICHANGED */, MAKEWPARAM(dpi, dpi),
               reinterpret_cast<LPARAM>(&suggested));
  RECT now;
  GetWindowRect(form, &now);
  if (!EqualRect(&now, &suggested)) {
    ++failures;
    std::fprintf(stderr, "FALLO: %s: no toma el rectángulo propuesto\n", where.c_str());
  }
  HWND ayuda = nullptr;
  for (HWND panel : Children(form)) {
    for (HWND c : Children(panel)) {
      wchar_t text[64] = L"";
      GetWindowTextW(c, text, 64);
      if (std::wstring(text) == win::Wide(velmora::ui::Translated(velmora::ui::mform::kAyuda)))
        ayuda = c;
    }
  }
  RECT box{};
  LOGFONTW font{};
  if (ayuda != nullptr) {
    GetWindowRect(ayuda, &box);
    MapWindowPoints(HWND_DESKTOP, GetParent(ayuda), reinterpret_cast<POINT*>(&box), 2);
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(ayuda, WM_GETFONT, 0, 0)), sizeof(font), &font);
  }
  // Drawn at {16, 56, 75, 25} in an 11-pixel font.
  const RECT expected{MulDiv(16, static_cast<int>(dpi), 96), MulDiv(56, static_cast<int>(dpi), 96),
                      MulDiv(91, static_cast<int>(dpi), 96), MulDiv(81, static_cast<int>(dpi), 96)};
  if (ayuda == nullptr || !EqualRect(&box, &expected) ||
      font.lfHeight != -MulDiv(11, static_cast<int>(dpi), 96)) {
    ++failures;
    std::fprintf(stderr, "FALLO: %s: \"F1 A&yuda\" en (%ld,%ld)-(%ld,%ld), letra %ld\n",
                 where.c_str(), box.left, box.top, box.right, box.bottom, font.lfHeight);
  }
  CheckWindow(form, where);
}

// The main window ends the program when it goes: its WM_QUIT is taken back.
// With `dpi`, it is then moved to a screen of that scale.
void MainWindow(const std::vector<std::wstring>& params, const std::string& where, UINT dpi = 0) {
  {
    win::TMForm form(params);
    form.Start();
    CheckWindow(form.Handle(), where);
    if (dpi != 0) MovedToDpi(form.Handle(), dpi, where + " a " + std::to_string(dpi) + " ppp");
  }
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
}

HWND MakeHost() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"TabulixStandIn";
  RegisterClassW(&wc);
  return CreateWindowExW(0, L"TabulixStandIn", L"Tabulix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         700, 340, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 2 && argc != 3 && argc != 5) {
    std::fprintf(stderr, "uso: win32_fit DOCUMENTO.XML [PPP [CLI.EXE CARPETA]]\n");
    return 2;
  }
  // The windows in the user's interface language, with the build's catalogs.
  velmora::SetInterfaceLanguage(velmora::SystemLanguage(), VELMORA_LOCALE_DIR);
  // The scale the windows are looked at: the program's manifest makes it see
  // the screen's own, not 96 scaled by the system.
  HDC screen = GetDC(nullptr);
  const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
  ReleaseDC(nullptr, screen);
  std::printf("%d ppp\n", dpi);
  if (argc == 3 && dpi != _wtoi(argv[2])) {
    std::fprintf(stderr, "FALLO: la pantalla tiene %d ppp, no %ls\n", dpi, argv[2]);
    return 1;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);

  // At 96, the window is also moved to a screen at 150 %.
  MainWindow({}, "ventana principal", dpi == 96 ? 144 : 0);
  HWND host = MakeHost();
  wchar_t hex[32];
  swprintf(hex, 32, L"%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(host)));
  MainWindow({L"exportar", hex}, "mitad ITACA a Tabulix");
  MainWindow({L"importar", hex}, "mitad Tabulix a ITACA");

  const velmora::Centro document = velmora::ReadCentro(argv[1]);
  // The way back opens on the template of the sample's last export.
  for (int tag : {0, velmora::kTagTabulixToItaca}) {
    win::TPlantillas plantillas(host, document, velmora::kValencia, tag, "MAT");
    WhileModal(plantillas.Handle(),
               tag == 0 ? "plantillas hacia Tabulix" : "plantillas hacia ITACA");
    plantillas.ShowModal();
  }

  win::TCurExp curso(host, "2024-2025");
  WhileModal(curso.Handle(), "curso de destino");
  curso.ShowModal();

  // The reports of both ways, the way back's with a long summary: every
  // table, the result's path, items to look at and items left out.
  velmora::Report exportacion;
  exportacion.SetRows("PROFT", 10);
  exportacion.SetRows("ASIGT", 21);
  exportacion.Omit("Grupo 1ESO-Z: sin alumnos, no se exporta");
  velmora::Report importacion;
  importacion.document = "C:\\Centros\\IES La Vall\\Horarios 2026\\ies_la_vall.xml";
  importacion.result = "C:\\Centros\\IES La Vall\\Horarios 2026\\ResultadoTabulixies_la_vall.xml";
  for (const char* tabla :
       {"PROFT", "CURSOST", "GRUPOST", "ASIGNOMT", "AULAT", "ASIGT", "DIASHORAST"}) {
    importacion.SetRows(tabla, 1234);
  }
  importacion.SetRows("horarios_grupo", 4321);
  importacion.SetRows("horarios_ocupaciones", 765);
  importacion.Change("/centro/horarios_grupo/horario_grupo[12]: código de aula recortado");
  importacion.Omit("Fila 88 de SOLUC: el grupo 9ZZ no está en GRUPOST");
  importacion.unplaced = 3;
  std::optional<std::filesystem::path> xtemp;
  if (argc == 5) {
    xtemp = std::filesystem::path(argv[4]) / L"xtemp";
    std::filesystem::remove_all(*xtemp);
    std::filesystem::create_directories(*xtemp);
    if (!RunToEnd(argv[3], L"exportar \"" + std::wstring(argv[1]) + L"\" --xtemp \"" +
                               xtemp->wstring() + L"\"")) {
      ++failures;
      std::fprintf(stderr, "FALLO: velmora-cli falla\n");
    }
  }
  for (const auto* report : {&exportacion, &importacion}) {
    win::ReportDialog informe(host, "Proceso finalizado", *report, xtemp);
    WhileModal(informe.Handle(), "mensaje final");
    informe.ShowModal();
  }

  DestroyWindow(host);
  return failures == 0 ? 0 : 1;
}
