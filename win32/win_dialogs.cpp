#include "win32/win_dialogs.h"

#include <commdlg.h>

#include <string>
#include <vector>

#include "win32/cursoexport.h"
#include "win32/hourglass.h"
#include "win32/informe_final.h"
#include "win32/plantihoras.h"
#include "win32/win_text.h"

namespace velmora::win {
namespace {

// The confirmation box's buttons carry our own Spanish captions, whatever
// the language of Windows: a hook renames them as the box appears.
HHOOK confirmHook = nullptr;

LRESULT CALLBACK RenameYesNo(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    HWND box = reinterpret_cast<HWND>(wParam);
    SetDlgItemTextW(box, IDYES, L"&Si");
    SetDlgItemTextW(box, IDNO, L"&No");
  }
  return CallNextHookEx(confirmHook, code, wParam, lParam);
}

}  // namespace

WinDialogs::WinDialogs(HWND owner, std::function<void()> closeMainWindow,
                       std::function<std::filesystem::path()> documentFolder)
    : owner_(owner),
      closeMainWindow_(std::move(closeMainWindow)),
      documentFolder_(std::move(documentFolder)) {}

std::optional<std::filesystem::path> WinDialogs::ChooseXmlFile() {
  std::vector<wchar_t> file(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof(dialog);
  dialog.hwndOwner = owner_;
  dialog.lpstrFilter = L"*.xml\0*.xml\0";
  dialog.nFilterIndex = 1;
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = L"Archivo XML";
  dialog.lpstrDefExt = L"xml";
  // A missing file is the run's to tell.
  dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
  if (!GetOpenFileNameW(&dialog) || file[0] == L'\0') return std::nullopt;
  return std::filesystem::path(file.data());
}

TemplateChoice WinDialogs::ChooseTemplate(const Centro& document, const std::string& idioma,
                                          int tag) {
  TPlantillas dialog(owner_, document, idioma, tag);
  return dialog.ShowModal();
}

TemplateChoice WinDialogs::ChooseTemplateStartingOn(const Centro& document,
                                                    const std::string& idioma, int tag,
                                                    const std::string& inicial) {
  TPlantillas dialog(owner_, document, idioma, tag, inicial);
  return dialog.ShowModal();
}

std::string WinDialogs::ChooseSchoolYear(const std::string& current) {
  TCurExp dialog(owner_, current);
  return dialog.ShowModal();
}

Answer WinDialogs::Confirm(const std::string& text) {
  return Ask(text, MB_DEFBUTTON1);
}

Answer WinDialogs::ConfirmDefaultNo(const std::string& text) {
  return Ask(text, MB_DEFBUTTON2);
}

Answer WinDialogs::Ask(const std::string& text, UINT defaultButton) {
  confirmHook = SetWindowsHookExW(WH_CBT, RenameYesNo, nullptr, GetCurrentThreadId());
  const int pressed = MessageBoxW(owner_, Wide(text).c_str(), L"Confirmación",
                                  MB_YESNO | MB_ICONQUESTION | defaultButton);
  UnhookWindowsHookEx(confirmHook);
  confirmHook = nullptr;
  if (pressed == IDYES) return Answer::Yes;
  if (pressed == IDNO) return Answer::No;
  return Answer::Closed;
}

void WinDialogs::Inform(const std::string& text, const Report* report) {
  if (report != nullptr && !report->Text().empty()) {
    TInformeFinal dialog(owner_, text, *report, documentFolder_ ? documentFolder_() : "");
    dialog.ShowModal();
    return;
  }
  MessageBoxW(owner_, Wide(text).c_str(), L"Velmora", MB_OK | MB_ICONINFORMATION);
}

void WinDialogs::SetHourglass(bool on) {
  win::SetHourglass(on);
}

void WinDialogs::CloseMainWindow() {
  if (closeMainWindow_) closeMainWindow_();
}

}  // namespace velmora::win
