#include "win32/win_dialogs.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "ui/dialog_texts.h"
#include "win32/cursoexport.h"
#include "win32/file_dialogs.h"
#include "win32/help.h"
#include "win32/hourglass.h"
#include "win32/plantihoras.h"
#include "win32/report_dialog.h"
#include "win32/win_text.h"
#include "win32/window.h"

namespace velmora::win {
namespace {

// A message box opens centred on the main window, and the confirmation box's
// buttons carry our own Spanish captions, whatever the language of Windows:
// a hook sets both as the box first appears.
HHOOK boxHook = nullptr;
HWND boxOwner = nullptr;
bool boxYesNo = false;

LRESULT CALLBACK PlaceBox(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE && boxHook != nullptr) {
    HWND box = reinterpret_cast<HWND>(wParam);
    if (boxYesNo) {
      SetDlgItemTextW(box, IDYES, Wide(ui::kSi).c_str());
      SetDlgItemTextW(box, IDNO, Wide(ui::kNo).c_str());
    }
    CentreOnOwner(box, boxOwner);
    ShowKeyboardCues(box);
    // Once: a box the user moves stays where it was put.
    HHOOK hook = boxHook;
    boxHook = nullptr;
    LRESULT result = CallNextHookEx(hook, code, wParam, lParam);
    UnhookWindowsHookEx(hook);
    return result;
  }
  return CallNextHookEx(boxHook, code, wParam, lParam);
}

// F1 in a question's box opens the questions' page. The box runs its own
// message loop, which passes each message through this filter first.
HHOOK questionHelpHook = nullptr;

LRESULT CALLBACK QuestionHelp(int code, WPARAM wParam, LPARAM lParam) {
  const auto* msg = reinterpret_cast<const MSG*>(lParam);
  if (code == MSGF_DIALOGBOX && msg != nullptr && msg->message == WM_KEYDOWN &&
      msg->wParam == VK_F1) {
    ShowHelp(GetAncestor(msg->hwnd, GA_ROOT), kHelpPreguntas);
    return TRUE;
  }
  return CallNextHookEx(questionHelpHook, code, wParam, lParam);
}

int ShowBox(HWND owner, const std::wstring& text, const wchar_t* title, UINT type, bool yesNo) {
  boxOwner = owner;
  boxYesNo = yesNo;
  boxHook = SetWindowsHookExW(WH_CBT, PlaceBox, nullptr, GetCurrentThreadId());
  if (yesNo) {
    questionHelpHook = SetWindowsHookExW(WH_MSGFILTER, QuestionHelp, nullptr, GetCurrentThreadId());
  }
  const int pressed = MessageBoxW(owner, text.c_str(), title, type);
  if (questionHelpHook != nullptr) UnhookWindowsHookEx(questionHelpHook);
  questionHelpHook = nullptr;
  if (boxHook != nullptr) UnhookWindowsHookEx(boxHook);
  boxHook = nullptr;
  // What the box covered is painted again at once, while the run goes on.
  RepaintNow(owner);
  return pressed;
}

}  // namespace

std::wstring BoxText(const std::string& text) {
  std::wstring wide = Wide(text);
  // The "!!! I M P O R T A N T E !!!" heading is one line, never broken
  // between its letters: its blanks do not break, and the box widens to it.
  const std::wstring heading = Wide(std::string(kImportantHeader));
  if (wide.compare(0, heading.size(), heading) == 0) {
    std::wstring whole = heading.substr(0, heading.find_last_not_of(L' ') + 1);
    for (wchar_t& c : whole)
      if (c == L' ') c = L'\u00A0';
    wide.replace(0, heading.size(), whole);
  }
  return wide;
}

WinDialogs::WinDialogs(HWND owner, std::function<void()> closeMainWindow,
                       std::optional<std::filesystem::path> xtemp)
    : owner_(owner), closeMainWindow_(std::move(closeMainWindow)), xtemp_(std::move(xtemp)) {}

std::optional<std::filesystem::path> WinDialogs::ChooseXmlFile() {
  std::vector<wchar_t> file(32768, L'\0');
  const std::wstring extension = Wide(ui::kExtensionXml);
  // Its description and its pattern, both "*.xml"; the list ends in a second NUL.
  const std::wstring filter = L"*." + extension + L'\0' + L"*." + extension + L'\0';
  const std::wstring title = Wide(ui::kArchivoXml);
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = filter.c_str();
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = extension.c_str();
  // A missing file is the run's to tell.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  CentreOnOwner(dialog);
  const bool chosen = GetOpenFileNameW(&dialog) && file[0] != L'\0';
  RepaintNow(owner_);
  if (!chosen) return std::nullopt;
  return std::filesystem::path(file.data());
}

TemplateChoice WinDialogs::ChooseTemplate(const Centro& document, const std::string& idioma,
                                          int tag) {
  TPlantillas dialog(owner_, document, idioma, tag);
  TemplateChoice eleccion = dialog.ShowModal();
  RepaintNow(owner_);
  return eleccion;
}

TemplateChoice WinDialogs::ChooseTemplateStartingOn(const Centro& document,
                                                    const std::string& idioma, int tag,
                                                    const std::string& inicial) {
  TPlantillas dialog(owner_, document, idioma, tag, inicial);
  TemplateChoice eleccion = dialog.ShowModal();
  RepaintNow(owner_);
  return eleccion;
}

std::optional<std::string> WinDialogs::ChooseSchoolYear(const std::string& current) {
  TCurExp dialog(owner_, current);
  std::optional<std::string> curso = dialog.ShowModal();
  RepaintNow(owner_);
  return curso;
}

Answer WinDialogs::Confirm(const AskedQuestion& question) {
  return ConfirmText(QuestionText(question),
                     DeclarationOf(question.question).defaultButton == DefaultButton::No);
}

Answer WinDialogs::ConfirmText(const std::string& text, bool defaultNo) {
  const UINT defaultButton = defaultNo ? MB_DEFBUTTON2 : MB_DEFBUTTON1;
  const int pressed = ShowBox(owner_, BoxText(text), Wide(ui::kConfirmationTitle).c_str(),
                              MB_YESNO | MB_ICONQUESTION | defaultButton, true);
  if (pressed == IDYES) return Answer::Yes;
  if (pressed == IDNO) return Answer::No;
  return Answer::Closed;
}

void WinDialogs::Inform(const std::string& text, const Report* report) {
  if (report != nullptr && !report->Text().empty()) {
    {
      ReportDialog dialog(owner_, text, *report, xtemp_);
      dialog.ShowModal();
      undoneInReport_ = dialog.Undone();
    }
    RepaintNow(owner_);
    return;
  }
  ShowBox(owner_, Wide(text), kApplicationTitle.c_str(), MB_OK | MB_ICONINFORMATION, false);
}

void WinDialogs::Warn(const std::string& text) {
  ShowBox(owner_, Wide(text), kApplicationTitle.c_str(), MB_OK | MB_ICONERROR, false);
}

bool WinDialogs::TakeUndoneInReport() {
  const bool undone = undoneInReport_;
  undoneInReport_ = false;
  return undone;
}

void WinDialogs::SetHourglass(bool on) {
  win::SetHourglass(on);
}

void WinDialogs::CloseMainWindow() {
  if (closeMainWindow_) closeMainWindow_();
}

}  // namespace velmora::win
