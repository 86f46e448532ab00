#pragma once
// The runs' dialogs as Windows shows them: the system's open dialog and
// message boxes, and the two choosers of this program.
#include <windows.h>

#include <functional>
#include <string>

#include "ui/desktop_dialogs.h"

namespace velmora::win {

// A question's text as its box shows it (UTF-16): the heading of an
// important question kept on one line.
std::wstring BoxText(const std::string& text);

class WinDialogs : public DesktopDialogs {
 public:
  // `owner`: the main window; `closeMainWindow` ends the program's window in
  // run mode 2; `xtemp`, when given, is the working folder whose last
  // conversion the final report offers to undo.
  WinDialogs(HWND owner, std::function<void()> closeMainWindow,
             std::optional<std::filesystem::path> xtemp = std::nullopt);

  std::optional<std::filesystem::path> ChooseXmlFile() override;
  TemplateChoice ChooseTemplate(const Centro& document, const std::string& idioma,
                                int tag) override;
  std::optional<std::string> ChooseSchoolYear(const std::string& current) override;
  TemplateChoice ChooseTemplateStartingOn(const Centro& document, const std::string& idioma,
                                          int tag, const std::string& inicial) override;
  Answer Confirm(const AskedQuestion& question) override;
  // A question of the program's own (not a run's), with its default button.
  Answer ConfirmText(const std::string& text, bool defaultNo);
  void Inform(const std::string& text, const Report* report = nullptr) override;
  void SetHourglass(bool on) override;
  void CloseMainWindow() override;

  // An error message box, centred on the owner.
  void Warn(const std::string& text);
  // Whether the last final report undid its conversion; asking clears it.
  bool TakeUndoneInReport();

 private:
  HWND owner_;
  std::function<void()> closeMainWindow_;
  std::optional<std::filesystem::path> xtemp_;
  bool undoneInReport_ = false;
};

}  // namespace velmora::win
