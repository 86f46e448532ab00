// Tabulix's stand-in: a host window that starts the desktop program the way
// Tabulix does (a verb and the window's handle in hexadecimal) and drives it
// through Win32 messages only, finding controls by caption, class and
// identifier, as Tabulix and screen readers see them.
//
//   tabulix_host embed VELMORA.EXE FOLDER        embedded, "&Salir", Tabulix.ini
//   tabulix_host host-gone VELMORA.EXE FOLDER    Tabulix's window closes first
//   tabulix_host ini-blocked VELMORA.EXE FOLDER  "Tabulix.ini" cannot be written
//   tabulix_host help VELMORA.EXE FOLDER LOG [DOC.XML]
//                                    F1 asks for the control's topic; with
//                                    a document, in an export's windows too
//   tabulix_host cancel VELMORA.EXE DOC.XML FOLDER
//                                    the keyboard from the start, Enter, the
//                                    language refused, and cancelling the
//                                    file dialog or the template chooser
//   tabulix_host export VELMORA.EXE CLI.EXE DOC.XML FOLDER
//                                    a whole export through the windows,
//                                    compared with the core's run under the
//                                    same answers
//   tabulix_host undo VELMORA.EXE CLI.EXE DOC.XML FOLDER
//                                    undo from the final report and from
//                                    the main window on its own
//   tabulix_host import VELMORA.EXE CLI.EXE SOLUCION.EXE DOC.XML FOLDER
//                                    the way back's report: its list,
//                                    sorted, saved in both formats, and
//                                    its undo
//   tabulix_host shots VELMORA.EXE DOC.XML FOLDER [SOLUCION.EXE]
//                                    the windows as BMP pictures; with the
//                                    stand-in timetabler, the way back to
//                                    ITACA too
// Exit status 0 when every check holds; the failures go to standard error.
#include <windows.h>

#include <commctrl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "run_to_end.h"
#include "tests/support/file_contents.h"
#include "tests/support/tabulix_ini.h"
#include "win32/control_ids.h"

using velmora::test::RunToEnd;

namespace fs = std::filesystem;
namespace ids = velmora::win::ids;
using velmora::testing::kTabulixIni;
using velmora::testing::ReadWholeFile;
using velmora::testing::TabulixIniWith;

namespace {

int failures = 0;

void Check(bool ok, const std::string& what) {
  if (!ok) {
    ++failures;
    std::fprintf(stderr, "FALLO: %s\n", what.c_str());
  }
}

std::string Narrow(const std::wstring& wide) {
  std::string out;
  for (wchar_t c : wide) out += c < 128 ? static_cast<char>(c) : '?';
  return out;
}

// WM_GETTEXT, which reaches the text of another program's controls (an edit
// box's contents included), where GetWindowText gives only captions.
std::wstring Text(HWND window) {
  const auto length = static_cast<std::size_t>(SendMessageW(window, WM_GETTEXTLENGTH, 0, 0));
  std::wstring text(length + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()))));
  return text;
}

std::wstring ClassOf(HWND window) {
  wchar_t buffer[256];
  const int n = GetClassNameW(window, buffer, 256);
  return std::wstring(buffer, static_cast<std::size_t>(n > 0 ? n : 0));
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Keeps the host window answering while waiting: the embedded program talks
// to it across processes.
void Pump(int milliseconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  do {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    Sleep(20);
  } while (std::chrono::steady_clock::now() < end);
}

bool WaitFor(const std::function<bool()>& condition, int seconds) {
  for (int i = 0; i < seconds * 20; ++i) {
    if (condition()) return true;
    Pump(50);
  }
  return condition();
}

DWORD ProcessOf(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process;
}

std::vector<HWND> Descendants(HWND parent) {
  std::vector<HWND> found;
  EnumChildWindows(
      parent,
      [](HWND w, LPARAM all) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(all)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&found));
  return found;
}

std::vector<HWND> TopWindowsOf(DWORD process) {
  std::vector<HWND> all;
  EnumWindows(
      [](HWND w, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(w);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> own;
  for (HWND w : all) {
    if (ProcessOf(w) == process && IsWindowVisible(w)) own.push_back(w);
  }
  return own;
}

HWND FindByCaption(HWND parent, const std::wstring& cls, const std::wstring& caption) {
  for (HWND w : Descendants(parent)) {
    if (ClassOf(w) == cls && Text(w) == caption) return w;
  }
  return nullptr;
}

HWND FindById(HWND parent, int id) {
  for (HWND w : Descendants(parent)) {
    if (GetDlgCtrlID(w) == id) return w;
  }
  return nullptr;
}

void Click(HWND button) {
  PostMessageW(button, BM_CLICK, 0, 0);
}

// The host window: a plain top-level window, as Tabulix's main window.
HWND MakeHost() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  wc.lpszClassName = L"TabulixStandIn";
  RegisterClassW(&wc);
  HWND host =
      CreateWindowExW(0, L"TabulixStandIn", L"Tabulix", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40,
                      700, 340, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  Pump(100);
  return host;
}

struct Started {
  PROCESS_INFORMATION process{};
  HWND window = nullptr;  // the program's main window, once it is the host's child
};

// Copies the program into `folder` (so that its "Tabulix.ini" is the test's
// own) and starts it as Tabulix does.
Started StartEmbedded(const fs::path& program, const fs::path& folder, const std::wstring& verb,
                      HWND host) {
  fs::create_directories(folder);
  const fs::path copy = folder / L"velmora.exe";
  CopyFileW(program.c_str(), copy.c_str(), FALSE);
  wchar_t hex[32];
  swprintf(hex, 32, L"%llX", static_cast<unsigned long long>(reinterpret_cast<UINT_PTR>(host)));
  std::wstring command = L"\"" + copy.wstring() + L"\" " + verb + L" " + hex;
  Started started;
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (!CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &started.process)) {
    Check(false, "no arranca " + Narrow(copy.wstring()));
    return started;
  }
  const DWORD pid = started.process.dwProcessId;
  WaitFor(
      [&] {
        for (HWND w : Descendants(host)) {
          if (ProcessOf(w) == pid && GetParent(w) == host) {
            started.window = w;
            return true;
          }
        }
        return false;
      },
      30);
  Check(started.window != nullptr, "la ventana del programa no es hija de la de Tabulix");
  return started;
}

bool Ended(const Started& started, int seconds) {
  return WaitFor([&] { return WaitForSingleObject(started.process.hProcess, 0) == WAIT_OBJECT_0; },
                 seconds);
}

// The copy of the program goes once it has ended, so that no stale copy is
// ever taken for the built one.
void RemoveCopy(const Started& started, const fs::path& folder) {
  if (Ended(started, 5)) DeleteFileW((folder / L"velmora.exe").c_str());
}

void CheckEmbedded(const Started& started, HWND host, bool exportar) {
  if (started.window == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(started.window, GWL_STYLE);
  Check((style & WS_CHILD) != 0, "la ventana incrustada no es WS_CHILD");
  Check((style & (WS_CAPTION | WS_THICKFRAME)) == 0, "la ventana incrustada tiene marco o título");
  RECT r;
  GetWindowRect(started.window, &r);
  POINT origin{0, 0};
  ClientToScreen(host, &origin);
  Check(r.left == origin.x && r.top == origin.y, "la ventana incrustada no está en 0,0");
  HWND itaca =
      FindByCaption(started.window, L"Static", L"Transformar datos desde ITACA hacia Tabulix");
  HWND tabulix =
      FindByCaption(started.window, L"Static", L"Transformar datos desde Tabulix hacia ITACA");
  Check(itaca != nullptr && tabulix != nullptr, "faltan los títulos de las mitades");
  if (itaca != nullptr && tabulix != nullptr) {
    Check(IsWindowVisible(itaca) == (exportar ? TRUE : FALSE), "mitad ITACA a Tabulix");
    Check(IsWindowVisible(tabulix) == (exportar ? FALSE : TRUE), "mitad Tabulix a ITACA");
  }
}

int Embed(const fs::path& program, const fs::path& folder) {
  fs::create_directories(folder);
  WriteFile(folder / L"Tabulix.ini", kTabulixIni);
  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"exportar", host);
  CheckEmbedded(started, host, true);
  HWND salir = started.window ? FindByCaption(started.window, L"Button", L"&Salir") : nullptr;
  Check(salir != nullptr, "no hay botón \"&Salir\"");
  if (salir != nullptr) Click(salir);
  Check(Ended(started, 20), "el programa no termina tras \"&Salir\"");
  Check(ReadWholeFile(folder / L"Tabulix.ini") == TabulixIniWith("0"),
        "Tabulix.ini no dice Transformado=0");
  DestroyWindow(host);
  RemoveCopy(started, folder);
  return failures;
}

int HostGone(const fs::path& program, const fs::path& folder) {
  fs::create_directories(folder);
  WriteFile(folder / L"Tabulix.ini", kTabulixIni);
  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"importar", host);
  CheckEmbedded(started, host, false);
  DestroyWindow(host);
  Check(Ended(started, 20), "el programa sigue tras cerrarse la ventana de Tabulix");
  Check(ReadWholeFile(folder / L"Tabulix.ini") == TabulixIniWith("0"),
        "Tabulix.ini no dice Transformado=0");
  RemoveCopy(started, folder);
  return failures;
}

// The message box text (the static control every message box has).
std::wstring MessageOf(HWND box) {
  HWND text = GetDlgItem(box, 0xFFFF);
  return text != nullptr ? Text(text) : std::wstring();
}

// "Tabulix.ini" cannot be written (here a folder takes its name): the
// program says where and why, and closes all the same, as Tabulix waits.
int IniBlocked(const fs::path& program, const fs::path& folder) {
  fs::remove_all(folder / L"Tabulix.ini");
  fs::create_directories(folder / L"Tabulix.ini");
  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"exportar", host);
  HWND salir = started.window ? FindByCaption(started.window, L"Button", L"&Salir") : nullptr;
  Check(salir != nullptr, "no hay botón \"&Salir\"");
  if (salir == nullptr) return failures;
  Click(salir);
  HWND box = nullptr;
  WaitFor(
      [&] {
        for (HWND w : TopWindowsOf(started.process.dwProcessId)) {
          if (Text(w) == L"Velmora") box = w;
        }
        return box != nullptr;
      },
      20);
  Check(box != nullptr, "no se avisa de que Tabulix.ini no se puede escribir");
  if (box != nullptr) {
    const std::wstring message = MessageOf(box);
    Check(message.find(L"No se puede escribir en") != std::wstring::npos &&
              message.find(L"Tabulix.ini") != std::wstring::npos,
          "aviso sin el dónde: " + Narrow(message));
    Check(message.find(L'\n') != std::wstring::npos, "aviso sin el porqué: " + Narrow(message));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
  }
  Check(Ended(started, 20), "el programa no se cierra tras el aviso");
  DestroyWindow(host);
  RemoveCopy(started, folder);
  return failures;
}

// Answers the program's dialogs as a user would, until it ends.
struct Answers {
  fs::path document;
  fs::path savedReport;  // where "Guardar informe…" saves, when it is tried
  // What the report's summary says, and whether it lists items.
  std::vector<std::wstring> summary = {L"Profesores (PROFT): 10", L"Carga horaria (ASIGT): 21"};
  bool items = false;
  std::vector<std::wstring> questions;
  bool finished = false;
};

std::wstring Clipboard() {
  std::wstring text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = static_cast<const wchar_t*>(GlobalLock(data));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

std::string Utf8(const std::wstring& wide) {
  std::string out(
      static_cast<std::size_t>(WideCharToMultiByte(
          CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr)),
      '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.c_str(), static_cast<int>(wide.size()), out.data(),
                      static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

// A cell of the report's list in the program's process, read through
// memory of that process, as a screen reader reads it.
std::wstring CellOf(HWND list, int row, int column) {
  std::wstring text;
  HANDLE process = OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_READ | PROCESS_VM_WRITE, FALSE,
                               ProcessOf(list));
  if (process == nullptr) return text;
  constexpr int kChars = 2048;
  auto* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, sizeof(LVITEMW) + kChars * 2,
                                                   MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
  if (remote != nullptr) {
    LVITEMW item{};
    item.iSubItem = column;
    item.cchTextMax = kChars;
    item.pszText = reinterpret_cast<wchar_t*>(remote + sizeof(LVITEMW));
    WriteProcessMemory(process, remote, &item, sizeof item, nullptr);
    const auto length = static_cast<std::size_t>(SendMessageW(
        list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(remote)));
    text.resize(std::min<std::size_t>(length, kChars - 1));
    ReadProcessMemory(process, item.pszText, text.data(), text.size() * sizeof(wchar_t), nullptr);
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
  }
  CloseHandle(process);
  return text;
}

// The report's list row by row: a heading row ("No convertidos (3)") has
// its text in the first cell only.
std::vector<std::vector<std::wstring>> RowsOf(HWND list) {
  std::vector<std::vector<std::wstring>> rows;
  const int count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int r = 0; r < count; ++r) {
    std::vector<std::wstring> cells;
    for (int c = 0; c < 8; ++c) cells.push_back(CellOf(list, r, c));
    rows.push_back(cells);
  }
  return rows;
}

const std::vector<std::wstring> kHeadings = {L"No convertidos", L"Convertidos, pero revíselos",
                                             L"Sin colocar en la solución"};

// The heading a row shows, or an empty text for an item's row.
std::wstring HeadingOfRow(const std::vector<std::wstring>& row) {
  for (const std::wstring& h : kHeadings) {
    if (row[0].rfind(h + L" (", 0) == 0 && row[7].empty()) return h;
  }
  return L"";
}

// Clicks a column's title in the list's header, as the mouse does.
void ClickColumn(HWND list, int column) {
  HWND header = reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0));
  int x = 0;
  for (int c = 0; c < column; ++c)
    x += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, c, 0));
  x += static_cast<int>(SendMessageW(list, LVM_GETCOLUMNWIDTH, column, 0)) / 2;
  PostMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, 5));
  PostMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(x, 5));
  Pump(500);
}

// The list of the report: eight columns, the items under their headings,
// each with what happened and why; a column's title sorts the items of
// each heading by it, up, and down on a second click, the headings staying
// in their order above their own items.
void CheckTable(HWND dialog) {
  HWND table = GetDlgItem(dialog, 403);
  Check(table != nullptr && ClassOf(table) == L"SysListView32", "el informe no es una lista");
  if (table == nullptr) return;
  HWND header = reinterpret_cast<HWND>(SendMessageW(table, LVM_GETHEADER, 0, 0));
  Check(SendMessageW(header, HDM_GETITEMCOUNT, 0, 0) == 8, "la lista no tiene ocho columnas");
  // Its accessible name: the label just before it.
  HWND label = GetWindow(table, GW_HWNDPREV);
  Check(label != nullptr && ClassOf(label) == L"Static" &&
            Text(label) == L"Elementos no convertidos o que revisar:",
        "la lista no tiene nombre");
  // Tab reaches it and leaves it for the buttons.
  Check((GetWindowLongPtrW(table, GWL_STYLE) & WS_TABSTOP) != 0 &&
            (SendMessageW(table, WM_GETDLGCODE, VK_TAB, 0) & DLGC_WANTTAB) == 0,
        "la lista retiene el tabulador");

  // Per heading, in order, its items' rows.
  auto grouped = [](const std::vector<std::vector<std::wstring>>& rows) {
    std::vector<std::pair<std::wstring, std::vector<std::vector<std::wstring>>>> groups;
    for (const auto& row : rows) {
      const std::wstring h = HeadingOfRow(row);
      if (!h.empty()) {
        groups.push_back({h, {}});
      } else if (!groups.empty()) {
        groups.back().second.push_back(row);
      }
    }
    return groups;
  };
  const auto rows = RowsOf(table);
  const auto groups = grouped(rows);
  Check(!groups.empty() && HeadingOfRow(rows.front()) == groups.front().first,
        "la lista no empieza por un apartado");
  std::size_t items = 0;
  for (const auto& [heading, its] : groups) {
    Check(!its.empty(), "apartado sin elementos: " + Utf8(heading));
    items += its.size();
    for (const auto& row : its) {
      Check(!row[6].empty() && !row[7].empty(),
            "elemento sin qué ha pasado o por qué: " + Utf8(row[0] + L"|" + row[2]));
    }
  }
  Check(items + groups.size() == rows.size(), "filas fuera de un apartado");

  // Sorted by group (the third column), up then down.
  for (int turn = 0; turn < 2; ++turn) {
    ClickColumn(table, 2);
    const auto sorted = grouped(RowsOf(table));
    Check(sorted.size() == groups.size(), "ordenar cambia los apartados");
    for (std::size_t g = 0; g < sorted.size() && g < groups.size(); ++g) {
      Check(
          sorted[g].first == groups[g].first && sorted[g].second.size() == groups[g].second.size(),
          "ordenar mueve elementos de apartado: " + Utf8(sorted[g].first));
      const auto& its = sorted[g].second;
      for (std::size_t i = 1; i < its.size(); ++i) {
        const int order = CompareStringW(LOCALE_USER_DEFAULT, NORM_IGNORECASE,
                                         its[i - 1][2].c_str(), -1, its[i][2].c_str(), -1) -
                          CSTR_EQUAL;
        Check(turn == 0 ? order <= 0 : order >= 0,
              std::string("no ordenado por grupo ") + (turn == 0 ? "(subiendo): " : "(bajando): ") +
                  Utf8(its[i - 1][2] + L" / " + its[i][2]));
      }
    }
  }
}

// "Guardar informe…": titled and centred on the report, it offers the
// document's name beside it as a spreadsheet file; saved to `saved` (whose
// extension chooses the format), it says where the file went.
std::string SaveReport(HWND dialog, const fs::path& saved, const fs::path& document) {
  HWND guardar = FindByCaption(dialog, L"Button", L"&Guardar informe…");
  Check(guardar != nullptr, "no hay botón \"Guardar informe…\"");
  if (guardar == nullptr) return "";
  fs::remove(saved);
  Click(guardar);
  HWND save = nullptr;
  DWORD process = ProcessOf(dialog);
  WaitFor(
      [&] {
        for (HWND w : TopWindowsOf(process)) {
          if (ClassOf(w) == L"#32770" && w != dialog) save = w;
        }
        return save != nullptr;
      },
      20);
  Check(save != nullptr, "\"Guardar informe…\" no abre el diálogo de guardar");
  if (save == nullptr) return "";
  Pump(300);
  // Titled, and centred on the report.
  Check(Text(save) == L"Guardar informe", "el diálogo de guardar se titula: " + Narrow(Text(save)));
  {
    RECT d;
    RECT r;
    GetWindowRect(save, &d);
    GetWindowRect(dialog, &r);
    Check(std::abs((d.left + d.right) - (r.left + r.right)) <= 4 &&
              std::abs((d.top + d.bottom) - (r.top + r.bottom)) <= 4,
          "el diálogo de guardar no se abre centrado en el informe");
  }
  HWND name = GetDlgItem(save, 0x47C);
  if (name == nullptr) name = GetDlgItem(save, 0x480);
  // The name the Qt program offers too: the document's, beside it.
  const std::wstring offered = Text(name);
  const std::wstring expected = document.stem().wstring() + L"-informe.csv";
  Check(offered.size() >= expected.size() &&
            offered.compare(offered.size() - expected.size(), expected.size(), expected) == 0,
        "nombre ofrecido para el informe: " + Narrow(offered));
  SetWindowTextW(name, fs::absolute(saved).wstring().c_str());
  PostMessageW(save, WM_COMMAND, IDOK, 0);
  WaitFor([&] { return fs::exists(saved) && !IsWindow(save); }, 20);
  // It says where the file went.
  HWND said = nullptr;
  WaitFor(
      [&] {
        for (HWND w : TopWindowsOf(process)) {
          if (w != dialog && Text(w) == L"Velmora" &&
              MessageOf(w).find(L"Se ha guardado el informe en «") != std::wstring::npos)
            said = w;
        }
        return said != nullptr;
      },
      20);
  Check(said != nullptr &&
            MessageOf(said).find(saved.filename().wstring() + L"»") != std::wstring::npos,
        "no se dice dónde se ha guardado el informe");
  if (said != nullptr) {
    PostMessageW(said, WM_COMMAND, IDOK, 0);
    WaitFor([&] { return !IsWindow(said) || !IsWindowVisible(said); }, 10);
  }
  return ReadWholeFile(saved);
}

// The final report: its summary, its list, "Copiar" (the text form) and
// "Guardar informe…" in both formats, each with its header and every item
// the list shows.
void CheckReport(HWND dialog, const fs::path& saved, const Answers& answers) {
  const fs::path& document = answers.document;
  HWND summary = GetDlgItem(dialog, 402);
  Check(summary != nullptr, "el mensaje final no trae el informe");
  if (summary == nullptr) return;
  const std::wstring lines = Text(summary);
  for (const std::wstring& part : answers.summary) {
    Check(lines.find(part) != std::wstring::npos, "resumen inesperado: " + Narrow(lines));
  }
  if (answers.items) {
    CheckTable(dialog);
  } else {
    Check(GetDlgItem(dialog, 403) == nullptr, "una lista vacía en el informe");
  }

  std::wstring whole;
  HWND copiar = FindByCaption(dialog, L"Button", L"&Copiar");
  Check(copiar != nullptr, "no hay botón \"Copiar\"");
  if (copiar != nullptr) {
    SendMessageW(copiar, BM_CLICK, 0, 0);
    whole = Clipboard();
    for (const std::wstring& part : answers.summary) {
      Check(whole.find(part) != std::wstring::npos,
            "\"Copiar\" no deja el informe en el portapapeles");
    }
  }

  // Each item's group and what happened, as the list shows them.
  std::vector<std::pair<std::wstring, std::wstring>> listed;
  std::vector<std::wstring> headings;
  if (HWND table = GetDlgItem(dialog, 403)) {
    for (const auto& row : RowsOf(table)) {
      if (HeadingOfRow(row).empty()) {
        listed.push_back({row[2], row[6]});
      } else {
        headings.push_back(HeadingOfRow(row));
      }
    }
  }
  const std::string csv = SaveReport(dialog, saved, document);
  Check(csv.rfind("\xEF\xBB\xBF"
                  "Centro;",
                  0) == 0 &&
            csv.find(Utf8(L"\r\nApartado;Día;Sesión;Grupo;Asignatura;Profesor;Aula;"
                          L"Qué ha pasado;Por qué;Dónde\r\n")) != std::string::npos,
        "el informe guardado no es la hoja de cálculo");
  std::size_t itemLines = 0;
  for (const std::wstring& h : kHeadings) {
    for (std::size_t at = csv.find("\n" + Utf8(h) + ";"); at != std::string::npos;
         at = csv.find("\n" + Utf8(h) + ";", at + 1)) {
      ++itemLines;
    }
  }
  Check(itemLines == listed.size(), "la hoja de cálculo no tiene un renglón por elemento");
  for (const auto& [group, what] : listed) {
    Check(csv.find(";" + Utf8(group) + ";") != std::string::npos &&
              csv.find(Utf8(what)) != std::string::npos,
          "la hoja de cálculo no trae el elemento: " + Utf8(group + L" " + what));
  }

  fs::path text = saved;
  text.replace_extension(L".txt");
  const std::string txt = SaveReport(dialog, text, document);
  // The text form, as "Copiar" gives it, after the header.
  Check(txt.rfind("\xEF\xBB\xBF"
                  "Informe de Velmora\r\nCentro: ",
                  0) == 0 &&
            txt.find("\r\nPlantilla horaria: ") != std::string::npos && !whole.empty() &&
            txt.find("\r\n\r\n" + Utf8(whole)) != std::string::npos,
        "el informe guardado no es el texto");
}

bool AnswerOne(HWND window, Answers& answers) {
  const std::wstring title = Text(window);
  if (title == L"Archivo XML") {
    HWND name = GetDlgItem(window, 0x47C);  // the file name combo
    if (name == nullptr) name = GetDlgItem(window, 0x480);
    if (name == nullptr) return false;
    SetWindowTextW(name, answers.document.wstring().c_str());
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return true;
  }
  if (title == L"Plantillas Horarias" || title == L"Curso de destino") {
    HWND continuar = FindByCaption(window, L"Button", L"&Continuar");
    if (continuar == nullptr) return false;
    Click(continuar);
    return true;
  }
  if (title == L"Confirmación") {
    const std::wstring question = MessageOf(window);
    answers.questions.push_back(question);
    // All templates? No. Remove the groups and teachers without classes? Yes.
    const bool todas = question.find(L"todas las Plantillas") != std::wstring::npos;
    HWND button = FindByCaption(window, L"Button", todas ? L"&No" : L"&Sí");
    Check(button != nullptr, "la confirmación no tiene los botones \"&Sí\" y \"&No\"");
    if (button == nullptr) return false;
    Click(button);
    return true;
  }
  if (title == L"Velmora") {
    const std::wstring message = MessageOf(window);
    // The way back first asks for the document the tables came from.
    const bool aviso = message.find(L"Deberá Abrir el fichero XML") != std::wstring::npos;
    answers.finished = message.find(L"Proceso finalizado") != std::wstring::npos;
    Check(answers.finished || aviso, "mensaje inesperado: " + Narrow(message));
    if (answers.finished && !answers.savedReport.empty())
      CheckReport(window, answers.savedReport, answers);
    PostMessageW(window, WM_COMMAND, IDOK, 0);
    return true;
  }
  return false;
}

// `look` sees each window before it is answered.
void AnswerUntilEnd(const Started& started, Answers& answers, int seconds,
                    const std::function<void(HWND)>& look = nullptr) {
  std::vector<HWND> answered;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    if (WaitForSingleObject(started.process.hProcess, 0) == WAIT_OBJECT_0) return;
    for (HWND w : TopWindowsOf(started.process.dwProcessId)) {
      bool seen = false;
      for (HWND a : answered) seen = seen || (a == w && IsWindow(a));
      if (seen || !IsWindowEnabled(w)) continue;
      Pump(300);  // let the window finish appearing
      if (look) look(w);
      if (AnswerOne(w, answers)) answered.push_back(w);
    }
    Pump(100);
  }
  Check(false, "el programa no termina");
  for (HWND w : TopWindowsOf(started.process.dwProcessId)) {
    std::fprintf(stderr, "  ventana abierta: \"%s\" (%s)\n", Narrow(Text(w)).c_str(),
                 Narrow(ClassOf(w)).c_str());
  }
}

// F1 on a control asks the viewer for the page of the control's context
// number, by name (HH_DISPLAY_TOPIC, 0, "ITACA.chm::/botones.htm"), and the
// window's own page for a control of the window's topic; the "F1 Ayuda"
// button for the first page. The stand-in viewer writes each call
// to `log`.
int Help(const fs::path& program, const fs::path& folder, const fs::path& log,
         const fs::path& document) {
  fs::create_directories(folder);
  WriteFile(folder / L"ITACA.chm", "ITSF");
  fs::remove(log);
  SetEnvironmentVariableW(L"VELMORA_HELP_LOG", fs::absolute(log).wstring().c_str());
  const fs::path xtemp = folder / L"xtemp";
  fs::remove_all(xtemp);
  fs::create_directories(xtemp);
  SetEnvironmentVariableW(L"VELMORA_XTEMP", xtemp.wstring().c_str());
  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"exportar", host);
  if (started.window == nullptr) return failures;
  HWND combo = FindById(started.window, ids::kComboBoxValCast);
  HWND edit = combo ? FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
  HWND exportar = FindById(started.window, ids::kBExportar);
  HWND ayuda = FindByCaption(started.window, L"Button", L"F1 A&yuda");
  Check(edit != nullptr && exportar != nullptr && ayuda != nullptr, "faltan controles");
  if (edit == nullptr || exportar == nullptr || ayuda == nullptr) return failures;
  const std::string chm = Narrow(fs::absolute(folder / L"ITACA.chm").make_preferred().wstring());
  std::string expected;
  for (const auto& [target, page] :
       {std::pair{edit, "ventana_principal.htm"}, std::pair{exportar, "botones.htm"}}) {
    PostMessageW(target, WM_KEYDOWN, VK_F1, 0x003B0001);
    PostMessageW(target, WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC03B0001));
    expected += "0 0 " + chm + "::/" + page + "\n";
    WaitFor([&] { return ReadWholeFile(log) == expected; }, 10);
  }
  // The button opens the help file at its first page.
  Click(ayuda);
  expected += "0 0 " + chm + "::/index.htm\n";
  WaitFor([&] { return ReadWholeFile(log) == expected; }, 10);
  Check(ReadWholeFile(log) == expected,
        "ayuda pedida: [" + ReadWholeFile(log) + "] en vez de [" + expected + "]");
  if (!document.empty()) {
    // In an export, the template chooser's boxes, the questions and the
    // final report open their windows' pages.
    Click(exportar);
    Answers answers;
    answers.document = fs::absolute(document);
    AnswerUntilEnd(started, answers, 60, [&](HWND w) {
      HWND target = nullptr;
      std::string page;
      if (Text(w) == L"Plantillas Horarias") {
        // The language box and the template box, which has no number of
        // its own, both open the window's page.
        HWND idioma = FindById(w, ids::kPlantillasComboBoxValCast);
        HWND plantilla = FindById(w, ids::kComboBoxPlantilla);
        HWND enPlantilla =
            plantilla ? FindWindowExW(plantilla, nullptr, L"Edit", nullptr) : nullptr;
        Check(enPlantilla != nullptr, "falta la plantilla en Plantillas Horarias");
        if (enPlantilla != nullptr) {
          PostMessageW(enPlantilla, WM_KEYDOWN, VK_F1, 0x003B0001);
          PostMessageW(enPlantilla, WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC03B0001));
          expected += "0 0 " + chm + "::/plantillas.htm\n";
          WaitFor([&] { return ReadWholeFile(log) == expected; }, 10);
        }
        target = idioma ? FindWindowExW(idioma, nullptr, L"Edit", nullptr) : nullptr;
        page = "plantillas.htm";
      } else if (Text(w) == L"Confirmación") {
        target = GetDlgItem(w, IDNO);
        page = "preguntas.htm";
      } else if (Text(w) == L"Velmora" &&
                 MessageOf(w).find(L"Proceso finalizado") != std::wstring::npos) {
        target = FindByCaption(w, L"Button", L"&Aceptar");
        page = "informe.htm";
      }
      if (page.empty()) return;
      Check(target != nullptr, "falta el control para F1 en " + Narrow(Text(w)));
      if (target == nullptr) return;
      PostMessageW(target, WM_KEYDOWN, VK_F1, 0x003B0001);
      PostMessageW(target, WM_KEYUP, VK_F1, static_cast<LPARAM>(0xC03B0001));
      expected += "0 0 " + chm + "::/" + page + "\n";
      WaitFor([&] { return ReadWholeFile(log) == expected; }, 10);
    });
    Check(answers.finished, "no se ha visto \"Proceso finalizado\"");
    Check(ReadWholeFile(log) == expected,
          "ayuda pedida: [" + ReadWholeFile(log) + "] en vez de [" + expected + "]");
  } else {
    Click(FindByCaption(started.window, L"Button", L"&Salir"));
  }
  Ended(started, 20);
  DestroyWindow(host);
  RemoveCopy(started, folder);
  return failures;
}

// dBASE files agree byte for byte, apart from the date of last update that
// the header carries (bytes 1 to 3).
std::string WithoutDate(std::string bytes) {
  for (std::size_t i = 1; i < 4 && i < bytes.size(); ++i) bytes[i] = '\0';
  return bytes;
}

int Export(const fs::path& program, const fs::path& cli, const fs::path& document,
           const fs::path& folder) {
  const fs::path gui = folder / L"xtemp-ventanas";
  const fs::path core = folder / L"xtemp-cli";
  fs::remove_all(gui);
  fs::remove_all(core);
  fs::create_directories(gui);
  fs::create_directories(core);
  WriteFile(folder / L"Tabulix.ini", kTabulixIni);
  SetEnvironmentVariableW(L"VELMORA_XTEMP", gui.wstring().c_str());

  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"exportar", host);
  HWND exportar = started.window ? FindById(started.window, ids::kBExportar) : nullptr;
  Check(exportar != nullptr && Text(exportar) == L"&Aceptar",
        "no hay botón BExportar \"&Aceptar\"");
  if (exportar == nullptr) return failures;
  Click(exportar);
  Answers answers;
  answers.document = fs::absolute(document);  // the dialog wants a drive letter
  answers.savedReport = folder / L"informe.csv";
  fs::remove(answers.savedReport);
  AnswerUntilEnd(started, answers, 60);
  Check(answers.finished, "no se ha visto \"Proceso finalizado\"");
  Check(answers.questions.size() == 2, "se esperaban dos preguntas");
  Check(ReadWholeFile(folder / L"Tabulix.ini") == TabulixIniWith("1"),
        "Tabulix.ini no dice Transformado=1");
  DestroyWindow(host);
  RemoveCopy(started, folder);

  // The core under the same answers: the first template, in Valencian, only
  // the chosen template, idle groups and teachers removed.
  Check(RunToEnd(cli,
                 L"exportar \"" + document.wstring() + L"\" --xtemp \"" + core.wstring() + L"\""),
        "velmora-cli falla");

  int tables = 0;
  for (const auto& entry : fs::directory_iterator(core)) {
    if (entry.path().extension() != L".DBF") continue;
    ++tables;
    const fs::path other = gui / entry.path().filename();
    Check(fs::exists(other), "falta " + Narrow(other.wstring()));
    // VELMORA holds the time of its own run, so only its presence is compared.
    if (entry.path().filename() == L"VELMORA.DBF") continue;
    Check(WithoutDate(ReadWholeFile(entry.path())) == WithoutDate(ReadWholeFile(other)),
          "difiere " + Narrow(entry.path().filename().wstring()));
  }
  Check(tables == 8, "velmora-cli escribió " + std::to_string(tables) + " tablas");
  return failures;
}

// The first visible window of the program titled `title`, within `seconds`.
HWND WaitForWindow(const Started& started, const std::wstring& title, int seconds) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND w : TopWindowsOf(started.process.dwProcessId)) {
          if (Text(w) == title && IsWindowEnabled(w)) found = w;
        }
        return found != nullptr;
      },
      seconds);
  return found;
}

// The program's windows other than its main window (embedded, it has none).
std::vector<HWND> OpenWindows(const Started& started) {
  return TopWindowsOf(started.process.dwProcessId);
}

RECT RectOf(HWND window) {
  RECT r;
  GetWindowRect(window, &r);
  return r;
}

// Keyboard and cancelling, embedded as Tabulix shows the program: the run
// button has the keyboard from the start; a language that is neither of the
// two is refused before the run starts; the template chooser opens centred
// on the program's window, and Escape there ends the run with nothing
// touched; the file dialog opens centred on it too, and cancelling it after
// that ends the run without a word, not taking the last document again; Enter presses the focused
// button. Tabulix then hears that nothing finished.
int Cancel(const fs::path& program, const fs::path& document, const fs::path& folder) {
  const fs::path xtemp = folder / L"xtemp";
  fs::remove_all(xtemp);
  fs::create_directories(xtemp);
  WriteFile(folder / L"Tabulix.ini", kTabulixIni);
  SetEnvironmentVariableW(L"VELMORA_XTEMP", xtemp.wstring().c_str());
  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"exportar", host);
  HWND exportar = started.window ? FindById(started.window, ids::kBExportar) : nullptr;
  HWND combo = started.window ? FindById(started.window, ids::kComboBoxValCast) : nullptr;
  HWND edit = combo ? FindWindowExW(combo, nullptr, L"Edit", nullptr) : nullptr;
  Check(exportar != nullptr && edit != nullptr, "faltan controles");
  if (exportar == nullptr || edit == nullptr) return failures;

  GUITHREADINFO info{};
  info.cbSize = sizeof(info);
  const DWORD thread = GetWindowThreadProcessId(started.window, nullptr);
  WaitFor([&] { return GetGUIThreadInfo(thread, &info) && info.hwndFocus == exportar; }, 10);
  Check(info.hwndFocus == exportar, "el botón \"&Aceptar\" no tiene el teclado al empezar");

  // Any text but the two languages is refused before the run starts.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"inglés"));
  Click(exportar);
  HWND aviso = WaitForWindow(started, L"Velmora", 20);
  Check(aviso != nullptr && MessageOf(aviso).find(L"no es un idioma") != std::wstring::npos,
        "el idioma «inglés» no se rechaza");
  if (aviso != nullptr) PostMessageW(aviso, WM_COMMAND, IDOK, 0);
  Pump(1000);
  for (HWND w : OpenWindows(started)) Check(false, "tras el rechazo queda: " + Narrow(Text(w)));

  // Written in small letters, it is taken; Escape in the chooser ends the run.
  SendMessageW(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"valencià"));
  Click(exportar);
  HWND archivo = WaitForWindow(started, L"Archivo XML", 20);
  if (archivo != nullptr) {
    HWND name = GetDlgItem(archivo, 0x47C);
    if (name == nullptr) name = GetDlgItem(archivo, 0x480);
    SetWindowTextW(name, fs::absolute(document).wstring().c_str());
    PostMessageW(archivo, WM_COMMAND, IDOK, 0);
  }
  HWND plantillas = WaitForWindow(started, L"Plantillas Horarias", 20);
  Check(plantillas != nullptr, "no aparece la ventana de plantillas");
  if (plantillas != nullptr) {
    Pump(300);
    const RECT d = RectOf(plantillas);
    const RECT f = RectOf(started.window);
    Check(std::abs((d.left + d.right) - (f.left + f.right)) <= 4 &&
              std::abs((d.top + d.bottom) - (f.top + f.bottom)) <= 4,
          "las plantillas no se abren centradas en la ventana del programa");
    HWND focused = nullptr;
    if (GetGUIThreadInfo(thread, &info)) focused = info.hwndFocus;
    PostMessageW(focused != nullptr ? focused : plantillas, WM_KEYDOWN, VK_ESCAPE, 0x00010001);
    PostMessageW(focused != nullptr ? focused : plantillas, WM_KEYUP, VK_ESCAPE,
                 static_cast<LPARAM>(0xC0010001));
    WaitFor([&] { return !IsWindowVisible(plantillas); }, 10);
  }
  Pump(2000);
  for (HWND w : OpenWindows(started)) Check(false, "tras Escape queda: " + Narrow(Text(w)));
  Check(fs::is_empty(xtemp), "la conversión cancelada ha tocado la carpeta de trabajo");
  WaitFor([&] { return Text(edit) == L"VALENCIÁ"; }, 10);
  Check(Text(edit) == L"VALENCIÁ",
        "la lengua no queda como VALENCIÁ: " + Utf8(Text(edit)) + " / " + Utf8(Text(combo)));
  Check(IsWindowEnabled(exportar) != FALSE, "\"&Aceptar\" queda desactivado");

  // Cancelling the file dialog, now that a document was chosen: nothing more.
  // It opens centred on the program's window, as the other dialogs do.
  Click(exportar);
  archivo = WaitForWindow(started, L"Archivo XML", 20);
  Check(archivo != nullptr, "no aparece el diálogo de archivo");
  if (archivo != nullptr) {
    Pump(500);
    const RECT d = RectOf(archivo);
    const RECT f = RectOf(started.window);
    Check(std::abs((d.left + d.right) - (f.left + f.right)) <= 4 &&
              std::abs((d.top + d.bottom) - (f.top + f.bottom)) <= 4,
          "el diálogo de archivo no se abre centrado en la ventana del programa");
    PostMessageW(archivo, WM_COMMAND, IDCANCEL, 0);
  }
  Pump(3000);
  for (HWND w : OpenWindows(started)) Check(false, "tras cancelar queda: " + Narrow(Text(w)));
  Check(fs::is_empty(xtemp), "el diálogo cancelado ha dado paso a una conversión");

  // Enter presses the focused button, here "&Salir".
  HWND salir = FindByCaption(started.window, L"Button", L"&Salir");
  PostMessageW(salir, WM_KEYDOWN, VK_RETURN, 0x001C0001);
  PostMessageW(salir, WM_KEYUP, VK_RETURN, static_cast<LPARAM>(0xC01C0001));
  Check(Ended(started, 20), "el programa no termina tras Intro en \"&Salir\"");
  Check(ReadWholeFile(folder / L"Tabulix.ini") == TabulixIniWith("0"),
        "Tabulix.ini no dice Transformado=0");
  DestroyWindow(host);
  RemoveCopy(started, folder);
  return failures;
}

// The program on its own, as a user starts it, from a copy in `folder`.
Started StartAlone(const fs::path& program, const fs::path& folder) {
  fs::create_directories(folder);
  Started alone;
  const fs::path copy = folder / L"velmora.exe";
  CopyFileW(program.c_str(), copy.c_str(), FALSE);
  std::wstring command = L"\"" + copy.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  if (!CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                      &startup, &alone.process)) {
    Check(false, "no arranca " + Narrow(copy.wstring()));
    return alone;
  }
  WaitFor(
      [&] {
        for (HWND w : TopWindowsOf(alone.process.dwProcessId)) {
          if (Text(w) == L"Exportar e importar datos entre Tabulix e ITACA") alone.window = w;
        }
        return alone.window != nullptr;
      },
      30);
  Check(alone.window != nullptr, "no aparece la ventana principal");
  Pump(500);
  return alone;
}

// The tables of the working folder, by name, byte for byte.
std::map<std::wstring, std::string> Tables(const fs::path& xtemp) {
  std::map<std::wstring, std::string> tables;
  for (const auto& entry : fs::directory_iterator(xtemp)) {
    if (entry.path().extension() == L".DBF") {
      tables[entry.path().filename().wstring()] = ReadWholeFile(entry.path());
    }
  }
  return tables;
}

// A window of `process` other than `except`, titled `title` and enabled.
HWND WaitForOther(DWORD process, HWND except, const std::wstring& title, int seconds) {
  HWND found = nullptr;
  WaitFor(
      [&] {
        for (HWND w : TopWindowsOf(process)) {
          if (w != except && Text(w) == title && IsWindowEnabled(w)) found = w;
        }
        return found != nullptr;
      },
      seconds);
  return found;
}

// What an undo asks and says: of an export by default.
struct UndoWords {
  std::wstring question = L"¿Deshacer la exportación a Tabulix de «ies_la_vall.xml» del ";
  std::vector<std::wstring> said = {L"Se ha deshecho la exportación a Tabulix de «ies_la_vall.xml»",
                                    L"Profesores (PROFT)", L"Días y horas (DIASHORAST)"};
};

// Presses an undo button (of the main window or of the final report in
// `window`) and answers its question: No leaves the files `files` gives as
// they are; Yes puts back `before`, says what came back, and turns the
// button off.
void UndoThrough(HWND window, HWND button,
                 const std::function<std::map<std::wstring, std::string>()>& files,
                 const std::map<std::wstring, std::string>& before, const UndoWords& words = {}) {
  const DWORD process = ProcessOf(window);
  const auto after = files();
  Check(after != before, "la conversión no ha cambiado las tablas");
  for (const wchar_t* answer : {L"&No", L"&Sí"}) {
    Click(button);
    HWND box = WaitForOther(process, window, L"Confirmación", 20);
    Check(box != nullptr, "deshacer no pregunta antes");
    if (box == nullptr) return;
    const std::wstring question = MessageOf(box);
    const std::wstring& expected = words.question;
    Check(question.compare(0, expected.size(), expected) == 0 && question.back() == L'?',
          "pregunta: " + Utf8(question));
    HWND no = FindByCaption(box, L"Button", L"&No");
    Check(no != nullptr && (GetWindowLongPtrW(no, GWL_STYLE) & BS_TYPEMASK) == BS_DEFPUSHBUTTON,
          "\"&No\" no es el botón por defecto");
    Click(FindByCaption(box, L"Button", answer));
    WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10);
    if (answer == std::wstring(L"&No")) {
      Pump(500);
      Check(files() == after, "\"&No\" ha tocado las tablas");
      Check(IsWindowEnabled(button) != FALSE, "tras \"&No\" el botón queda desactivado");
      continue;
    }
    HWND said = WaitForOther(process, window, L"Velmora", 20);
    Check(said != nullptr, "no se dice qué se ha deshecho");
    if (said != nullptr) {
      const std::wstring text = MessageOf(said);
      bool all = true;
      for (const std::wstring& part : words.said)
        all = all && text.find(part) != std::wstring::npos;
      Check(all, "tras deshacer: " + Utf8(text));
      PostMessageW(said, WM_COMMAND, IDOK, 0);
      WaitFor([&] { return !IsWindow(said) || !IsWindowVisible(said); }, 10);
    }
    WaitFor([&] { return IsWindowEnabled(button) == FALSE; }, 10);
    Check(IsWindowEnabled(button) == FALSE, "tras deshacer el botón sigue activo");
    Check(files() == before, "los archivos no han vuelto byte a byte");
  }
}

// Undo, as a head of studies meets it: on its own the main window has
// "&Deshacer…" beside "F1 A&yuda", off while there is nothing to undo;
// inside Tabulix it has none, and the final report's "&Deshacer esta
// conversión" undoes the export just made (Tabulix then hears that nothing
// finished); on its own again, "&Deshacer…" undoes what velmora-cli did,
// once a table held open by another program is free.
int Undo(const fs::path& program, const fs::path& cli, const fs::path& document,
         const fs::path& folder) {
  const fs::path xtemp = folder / L"xtemp";
  fs::remove_all(xtemp);
  fs::create_directories(xtemp);
  WriteFile(folder / L"Tabulix.ini", kTabulixIni);
  SetEnvironmentVariableW(L"VELMORA_XTEMP", xtemp.wstring().c_str());
  const std::wstring exportar =
      L"exportar \"" + document.wstring() + L"\" --xtemp \"" + xtemp.wstring() + L"\"";

  Started alone = StartAlone(program, folder);
  if (alone.window == nullptr) return failures;
  HWND deshacer = FindByCaption(alone.window, L"Button", L"&Deshacer…");
  HWND ayuda = FindByCaption(alone.window, L"Button", L"F1 A&yuda");
  Check(deshacer != nullptr && ayuda != nullptr, "no hay botón \"&Deshacer…\"");
  if (deshacer != nullptr && ayuda != nullptr) {
    Check(IsWindowEnabled(deshacer) == FALSE, "\"&Deshacer…\" activo sin nada que deshacer");
    const RECT d = RectOf(deshacer);
    const RECT a = RectOf(ayuda);
    Check(d.top == a.top && d.left > a.right, "\"&Deshacer…\" no está junto a \"F1 A&yuda\"");
  }
  PostMessageW(alone.window, WM_CLOSE, 0, 0);
  Ended(alone, 10);

  // The tables that the report's undo has to put back.
  Check(RunToEnd(cli, exportar + L" --idioma castellano"), "velmora-cli falla");
  const auto before = Tables(xtemp);

  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"exportar", host);
  if (started.window == nullptr) return failures;
  Check(FindByCaption(started.window, L"Button", L"&Deshacer…") == nullptr,
        "dentro de Tabulix hay botón \"&Deshacer…\"");
  Click(FindById(started.window, ids::kBExportar));
  Answers answers;
  answers.document = fs::absolute(document);
  bool undone = false;
  AnswerUntilEnd(started, answers, 90, [&](HWND w) {
    if (Text(w) != L"Velmora" || MessageOf(w).find(L"Proceso finalizado") == std::wstring::npos)
      return;
    HWND button = FindByCaption(w, L"Button", L"&Deshacer esta conversión");
    Check(button != nullptr && IsWindowEnabled(button) != FALSE,
          "el informe no ofrece \"&Deshacer esta conversión\"");
    if (button == nullptr) return;
    UndoThrough(
        w, button, [&] { return Tables(xtemp); }, before);
    undone = true;
  });
  Check(answers.finished && undone, "no se ha visto el informe final");
  Check(Ended(started, 20), "el programa no termina");
  Check(ReadWholeFile(folder / L"Tabulix.ini") == TabulixIniWith("0"),
        "tras deshacer, Tabulix.ini no dice Transformado=0");
  DestroyWindow(host);
  RemoveCopy(started, folder);

  // velmora-cli converts again; the main window on its own undoes it.
  Check(RunToEnd(cli, exportar), "velmora-cli falla");
  alone = StartAlone(program, folder);
  if (alone.window == nullptr) return failures;
  deshacer = FindByCaption(alone.window, L"Button", L"&Deshacer…");
  Check(deshacer != nullptr && IsWindowEnabled(deshacer) != FALSE,
        "\"&Deshacer…\" no se activa tras una conversión");
  if (deshacer != nullptr) {
    // A table Tabulix holds open: the undo says so and changes nothing.
    const auto converted = Tables(xtemp);
    HANDLE held = CreateFileW((xtemp / L"PROFT.DBF").c_str(), GENERIC_READ, 0, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    Check(held != INVALID_HANDLE_VALUE, "no se puede abrir PROFT.DBF");
    Click(deshacer);
    HWND box = WaitForOther(ProcessOf(alone.window), alone.window, L"Confirmación", 20);
    if (box != nullptr) Click(FindByCaption(box, L"Button", L"&Sí"));
    HWND error = WaitForOther(ProcessOf(alone.window), alone.window, L"Velmora", 20);
    Check(error != nullptr && MessageOf(error).find(L"en uso") != std::wstring::npos,
          "deshacer con una tabla en uso no lo dice: " + (error ? Utf8(MessageOf(error)) : ""));
    if (error != nullptr) PostMessageW(error, WM_COMMAND, IDOK, 0);
    Pump(500);
    CloseHandle(held);
    Check(Tables(xtemp) == converted, "deshacer con una tabla en uso ha tocado las tablas");
    Check(IsWindowEnabled(deshacer) != FALSE, "tras el error \"&Deshacer…\" queda desactivado");
    UndoThrough(
        alone.window, deshacer, [&] { return Tables(xtemp); }, before);
    // The keyboard is not lost with the button that went off: a control of
    // the window has the focus.
    GUITHREADINFO gui{};
    gui.cbSize = sizeof(gui);
    WaitFor(
        [&] {
          return GetGUIThreadInfo(GetWindowThreadProcessId(alone.window, nullptr), &gui) &&
                 gui.hwndFocus != nullptr && IsChild(alone.window, gui.hwndFocus);
        },
        10);
    Check(gui.hwndFocus != nullptr && IsChild(alone.window, gui.hwndFocus) &&
              IsWindowEnabled(gui.hwndFocus),
          "tras \"&Deshacer…\" ningún control tiene el foco");
  }
  PostMessageW(alone.window, WM_CLOSE, 0, 0);
  Ended(alone, 10);
  RemoveCopy(alone, folder);
  return failures;
}

// The way back, as a head of studies meets it inside Tabulix: over a
// stand-in solution, the final report lists the unplaced sessions under
// their heading (CheckTable), saves in both formats, and its "&Deshacer
// esta conversión" puts the document's folder back byte for byte: the
// folder is free while the report is open.
int Import(const fs::path& program, const fs::path& cli, const fs::path& solucion,
           const fs::path& document, const fs::path& folder) {
  const fs::path xtemp = folder / L"xtemp";
  const fs::path place = folder / L"documento";
  const fs::path informes = folder / L"informes";
  for (const fs::path& p : {xtemp, place, informes}) {
    fs::remove_all(p);
    fs::create_directories(p);
  }
  WriteFile(folder / L"Tabulix.ini", kTabulixIni);
  SetEnvironmentVariableW(L"VELMORA_XTEMP", xtemp.wstring().c_str());
  Check(RunToEnd(cli, L"exportar \"" + document.wstring() + L"\" --xtemp \"" + xtemp.wstring() +
                          L"\" --idioma castellano"),
        "velmora-cli falla");
  Check(RunToEnd(solucion, L"--xtemp \"" + xtemp.wstring() + L"\""), "velmora-solucion falla");
  const fs::path copy = fs::absolute(place / document.filename());
  CopyFileW(document.c_str(), copy.c_str(), FALSE);
  auto files = [&] {
    std::map<std::wstring, std::string> all;
    for (const auto& entry : fs::directory_iterator(place)) {
      all[entry.path().filename().wstring()] = ReadWholeFile(entry.path());
    }
    return all;
  };
  const auto before = files();

  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"importar", host);
  if (started.window == nullptr) return failures;
  Click(FindById(started.window, ids::kBImportar));
  Answers answers;
  answers.document = copy;
  answers.savedReport = informes / L"informe.csv";
  answers.summary = {L"ResultadoTabulixies_la_vall.xml"};
  answers.items = true;
  bool undone = false;
  AnswerUntilEnd(started, answers, 90, [&](HWND w) {
    if (Text(w) != L"Velmora" || MessageOf(w).find(L"Proceso finalizado") == std::wstring::npos)
      return;
    CheckReport(w, answers.savedReport, answers);
    answers.savedReport.clear();  // checked once
    HWND button = FindByCaption(w, L"Button", L"&Deshacer esta conversión");
    Check(button != nullptr && IsWindowEnabled(button) != FALSE,
          "el informe no ofrece \"&Deshacer esta conversión\"");
    if (button == nullptr) return;
    UndoWords words;
    words.question = L"¿Deshacer la importación a ITACA en «ResultadoTabulixies_la_vall.xml» del ";
    words.said = {L"Se ha deshecho la importación a ITACA en «ResultadoTabulixies_la_vall.xml»"};
    UndoThrough(w, button, files, before, words);
    undone = true;
  });
  Check(answers.finished && undone, "no se ha visto el informe final");
  Check(Ended(started, 20), "el programa no termina");
  DestroyWindow(host);
  RemoveCopy(started, folder);
  return failures;
}

// A window as the screen shows it, as a 24-bit BMP file.
void SaveBitmap(HWND window, const fs::path& file) {
  RECT r;
  GetWindowRect(window, &r);
  const int w = r.right - r.left;
  const int h = r.bottom - r.top;
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = w;
  info.bmiHeader.biHeight = h;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 24;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, w, h, screen, r.left, r.top, SRCCOPY);
  GdiFlush();
  const DWORD size = static_cast<DWORD>(((w * 3 + 3) & ~3) * h);
  BITMAPFILEHEADER header{};
  header.bfType = 0x4D42;
  header.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
  header.bfSize = header.bfOffBits + size;
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(&header), sizeof(header));
  out.write(reinterpret_cast<const char*>(&info.bmiHeader), sizeof(BITMAPINFOHEADER));
  out.write(static_cast<const char*>(bits), size);
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
}

// The way back to ITACA through the windows, over the tables an export left
// and a solution of the stand-in timetabler, its windows as pictures. The
// result document is written beside a copy of the source.
void ShotsBackToItaca(const fs::path& program, const fs::path& solucion, const fs::path& document,
                      const fs::path& folder) {
  Check(RunToEnd(solucion, L"--xtemp \"" + (folder / L"xtemp").wstring() + L"\""),
        "velmora-solucion falla");
  const fs::path copy = fs::absolute(folder / document.filename());
  CopyFileW(document.c_str(), copy.c_str(), FALSE);
  HWND host = MakeHost();
  Started started = StartEmbedded(program, folder, L"importar", host);
  if (started.window == nullptr) return;
  Click(FindById(started.window, ids::kBImportar));
  Answers answers;
  answers.document = copy;
  AnswerUntilEnd(started, answers, 60, [&](HWND w) {
    const std::wstring title = Text(w);
    if (title == L"Plantillas Horarias") SaveBitmap(w, folder / L"plantillas-itaca.bmp");
    if (title == L"Curso de destino") SaveBitmap(w, folder / L"curso.bmp");
    if (title == L"Velmora" && MessageOf(w).find(L"Proceso finalizado") != std::wstring::npos) {
      SaveBitmap(w, folder / L"final-itaca.bmp");
    }
  });
  Check(answers.finished, "no se ha visto \"Proceso finalizado\" de vuelta a ITACA");
  Ended(started, 20);
  DestroyWindow(host);
  RemoveCopy(started, folder);
}

// The windows of the program as pictures: on its own, both halves inside
// Tabulix's window, what an export shows and, with `solucion`, what the way
// back shows.
int Shots(const fs::path& program, const fs::path& document, const fs::path& folder,
          const fs::path& solucion) {
  fs::create_directories(folder / L"xtemp");
  SetEnvironmentVariableW(L"VELMORA_XTEMP", (folder / L"xtemp").wstring().c_str());

  Started alone;
  const fs::path copy = folder / L"velmora.exe";
  CopyFileW(program.c_str(), copy.c_str(), FALSE);
  std::wstring command = L"\"" + copy.wstring() + L"\"";
  STARTUPINFOW startup{};
  startup.cb = sizeof(startup);
  CreateProcessW(copy.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                 &startup, &alone.process);
  WaitFor(
      [&] {
        alone.window = FindWindowW(nullptr, L"Exportar e importar datos entre Tabulix e ITACA");
        return alone.window != nullptr;
      },
      30);
  if (alone.window == nullptr) return 1;
  Pump(1500);
  SaveBitmap(alone.window, folder / L"principal.bmp");
  PostMessageW(alone.window, WM_CLOSE, 0, 0);
  Ended(alone, 10);

  for (const wchar_t* verb : {L"importar", L"exportar"}) {
    HWND host = MakeHost();
    Started started = StartEmbedded(program, folder, verb, host);
    if (started.window == nullptr) return 1;
    Pump(1500);
    SaveBitmap(started.window, folder / (std::wstring(verb) + L".bmp"));
    if (std::wstring(verb) == L"exportar") {
      Click(FindById(started.window, ids::kBExportar));
      Answers answers;
      answers.document = fs::absolute(document);
      int pregunta = 0;
      AnswerUntilEnd(started, answers, 60, [&](HWND w) {
        const std::wstring title = Text(w);
        if (title == L"Plantillas Horarias") SaveBitmap(w, folder / L"plantillas.bmp");
        if (title == L"Confirmación") {
          SaveBitmap(w, folder / (L"pregunta-" + std::to_wstring(++pregunta) + L".bmp"));
        }
        if (title != L"Velmora") return;
        SaveBitmap(w, folder / L"final.bmp");
        // The report's undo and its question, answered No.
        HWND deshacer = FindByCaption(w, L"Button", L"&Deshacer esta conversión");
        if (deshacer == nullptr) return;
        Click(deshacer);
        HWND box = WaitForOther(ProcessOf(w), w, L"Confirmación", 20);
        if (box == nullptr) return;
        Pump(300);
        SaveBitmap(box, folder / L"deshacer-pregunta.bmp");
        Click(FindByCaption(box, L"Button", L"&No"));
        WaitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }, 10);
      });
    } else {
      Click(FindByCaption(started.window, L"Button", L"&Salir"));
    }
    Ended(started, 20);
    DestroyWindow(host);
    RemoveCopy(started, folder);
  }
  if (!solucion.empty()) ShotsBackToItaca(program, solucion, document, folder);
  return failures;
}

}  // namespace

int wmain(int argc, wchar_t* argv[]) {
  const std::vector<std::wstring> args(argv + 1, argv + argc);
  if (args.size() == 3 && args[0] == L"embed") return Embed(args[1], args[2]) == 0 ? 0 : 1;
  if (args.size() == 3 && args[0] == L"host-gone") return HostGone(args[1], args[2]) == 0 ? 0 : 1;
  if ((args.size() == 4 || args.size() == 5) && args[0] == L"help") {
    return Help(args[1], args[2], args[3], args.size() == 5 ? args[4] : L"") == 0 ? 0 : 1;
  }
  if (args.size() == 3 && args[0] == L"ini-blocked") {
    return IniBlocked(args[1], args[2]) == 0 ? 0 : 1;
  }
  if (args.size() == 4 && args[0] == L"cancel") {
    return Cancel(args[1], args[2], args[3]) == 0 ? 0 : 1;
  }
  if (args.size() == 5 && args[0] == L"export") {
    return Export(args[1], args[2], args[3], args[4]) == 0 ? 0 : 1;
  }
  if (args.size() == 6 && args[0] == L"import") {
    return Import(args[1], args[2], args[3], args[4], args[5]) == 0 ? 0 : 1;
  }
  if (args.size() == 5 && args[0] == L"undo") {
    return Undo(args[1], args[2], args[3], args[4]) == 0 ? 0 : 1;
  }
  if ((args.size() == 4 || args.size() == 5) && args[0] == L"shots") {
    return Shots(args[1], args[2], args[3], args.size() == 5 ? args[4] : L"") == 0 ? 0 : 1;
  }
  std::fprintf(stderr, "uso: tabulix_host embed|host-gone|export|shots ...\n");
  return 2;
}
