// Every window of the Windows program, made in this process, as a user of
// the keyboard and of a screen reader meets it:
// - no two controls of a window share a key (the letter after '&' in a
//   button's caption, or in a label's, which passes the keyboard on);
// - every control that takes the keyboard has a name, derived as Windows
//   derives it: a button by its caption, a box or list by the label just
//   before it in the window's order; panels by their titles; no two alike
//   among the controls of one panel;
// - the question's box reads "&Sí", and its important heading is one line.
// The modal windows are looked at from inside their own loops, then closed.
//
//   win32_keys DOC.XML   exit status 0 when all holds
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <cwctype>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "itaca/centro_reader.h"
#include "run/dialogs.h"
#include "run/questions.h"
#include "run/run_request.h"
#include "win32/cursoexport.h"
#include "win32/mainform.h"
#include "win32/plantihoras.h"
#include "win32/win_dialogs.h"

namespace {

namespace win = velmora::win;

int failures = 0;

void Fail(const std::string& where, const std::wstring& what) {
  ++failures;
  std::fprintf(stderr, "FALLO: %s: %ls\n", where.c_str(), what.c_str());
}

std::wstring Text(HWND window) {
  wchar_t text[512] = L"";
  GetWindowTextW(window, text, 512);
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = L"";
  GetClassNameW(window, name, 64);
  return name;
}

bool Is(HWND window, const wchar_t* cls) {
  return lstrcmpiW(ClassOf(window).c_str(), cls) == 0;
}

LONG_PTR StyleOf(HWND window) {
  return GetWindowLongPtrW(window, GWL_STYLE);
}

// The caption as read: without the '&' that marks its key.
std::wstring Read(const std::wstring& caption) {
  std::wstring read;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
    read += caption[i];
  }
  return read;
}

// The key a caption marks, or 0.
wchar_t KeyOf(const std::wstring& caption) {
  for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != L'&') continue;
    if (caption[i + 1] != L'&') return static_cast<wchar_t>(std::towupper(caption[i + 1]));
    ++i;
  }
  return 0;
}

bool ShowsKey(HWND control) {
  if (Is(control, L"Button")) return (StyleOf(control) & BS_TYPEMASK) != BS_OWNERDRAW;
  if (Is(control, L"Static")) return (StyleOf(control) & SS_NOPREFIX) == 0;
  return false;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> all;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM list) {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  return all;
}

// The name a screen reader gives a control, in Windows' order: a button its
// caption; a control without text of its own the label just before it.
std::wstring NameOf(HWND control) {
  if (Is(control, L"Button") || Is(control, L"Static")) return Read(Text(control));
  HWND before = GetWindow(control, GW_HWNDPREV);
  if (before != nullptr && Is(before, L"Static")) return Read(Text(before));
  return L"";
}

bool TakesTheKeyboard(HWND control) {
  return IsWindowVisible(control) && (StyleOf(control) & WS_TABSTOP) != 0;
}

void CheckWindow(HWND window, const std::string& where) {
  std::map<wchar_t, std::wstring> keys;
  std::map<HWND, std::map<std::wstring, HWND>> namesByPanel;
  for (HWND control : Descendants(window)) {
    if (!IsWindowVisible(control)) continue;
    if (ShowsKey(control)) {
      const std::wstring caption = Text(control);
      if (const wchar_t key = KeyOf(caption)) {
        if (keys.count(key) != 0) {
          Fail(where,
               L"Alt+" + std::wstring(1, key) + L" en «" + keys[key] + L"» y «" + caption + L"»");
        }
        keys[key] = caption;
      }
    }
    if (Is(control, L"VelmoraDraw3D") && Text(control).empty()) {
      Fail(where, L"un panel sin nombre");
    }
    if (!TakesTheKeyboard(control)) continue;
    const std::wstring name = NameOf(control);
    if (name.empty()) {
      Fail(where, L"un control " + ClassOf(control) + L" sin nombre");
      continue;
    }
    auto& names = namesByPanel[GetParent(control)];
    if (names.count(name) != 0) Fail(where, L"dos controles se llaman «" + name + L"»");
    names[name] = control;
  }
}

std::function<void()> pending;

void CALLBACK LookThenClose(HWND, UINT, UINT_PTR timer, DWORD) {
  KillTimer(nullptr, timer);
  if (pending) {
    auto look = std::move(pending);
    pending = nullptr;
    look();
  }
}

void WhileModal(const std::function<HWND()>& find, const std::string& where) {
  pending = [find, where] {
    HWND dialog = find();
    if (dialog == nullptr) {
      Fail(where, L"no aparece");
      return;
    }
    CheckWindow(dialog, where);
    PostMessageW(dialog, WM_CLOSE, 0, 0);
  };
  SetTimer(nullptr, 0, 300, &LookThenClose);
}

// The question's box: its buttons' captions and keys, and the heading of an
// important question kept whole (no blank a line may break at).
void CheckQuestion(HWND owner) {
  const std::wstring heading = velmora::win::BoxText(std::string(velmora::kImportantHeader));
  if (heading.find(L' ') != std::wstring::npos) {
    Fail("pregunta", L"el encabezado «" + heading + L"» puede partirse");
  }
  win::WinDialogs dialogs(owner, nullptr);
  pending = [] {
    HWND box = GetActiveWindow();
    if (box == nullptr || Text(box) != L"Confirmación") {
      Fail("pregunta", L"no aparece");
      return;
    }
    CheckWindow(box, "pregunta");
    HWND yes = GetDlgItem(box, IDYES);
    if (yes == nullptr || Text(yes) != L"&Sí") Fail("pregunta", L"el botón no es «&Sí»");
    std::wstring message;
    for (HWND c : Descendants(box))
      if (Is(c, L"Static") && Text(c).size() > message.size()) message = Text(c);
    if (message.find(
            L"!!!\u00A0I\u00A0M\u00A0P\u00A0O\u00A0R\u00A0T\u00A0A\u00A0N\u00A0T\u00A0E\u00A0!!"
            L"!") == std::wstring::npos) {
      Fail("pregunta", L"el encabezado se puede partir: «" + message + L"»");
    }
    PostMessageW(box, WM_COMMAND, IDNO, 0);
  };
  SetTimer(nullptr, 0, 300, &LookThenClose);
  dialogs.Confirm({velmora::Question::QuitarSinClases, {}});
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: win32_keys DOCUMENTO.XML\n");
    return 2;
  }
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
  InitCommonControlsEx(&controls);
  {
    win::TMForm form({});
    form.Start();
    CheckWindow(form.Handle(), "ventana principal");
    CheckQuestion(form.Handle());
    const velmora::Centro document = velmora::ReadCentro(argv[1]);
    for (int tag : {velmora::kTagItacaToTabulix, velmora::kTagTabulixToItaca}) {
      win::TPlantillas plantillas(form.Handle(), document, velmora::kValencia, tag, "MAT");
      HWND handle = plantillas.Handle();
      WhileModal([handle] { return handle; },
                 tag == 0 ? "plantillas hacia Tabulix" : "plantillas hacia ITACA");
      plantillas.ShowModal();
    }
    win::TCurExp curso(form.Handle(), "2024-2025");
    HWND handle = curso.Handle();
    WhileModal([handle] { return handle; }, "curso de destino");
    curso.ShowModal();
  }
  MSG quit;
  PeekMessageW(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);
  std::printf("%s\n", failures == 0 ? "bien" : "con fallos");
  return failures == 0 ? 0 : 1;
}
