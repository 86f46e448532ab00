#pragma once
// The final message of a run with its report: "Proceso finalizado", a few
// lines of summary, the whole report in a scrollable box wide enough for its
// lines, "Copiar" (to the clipboard) and "Guardar informe…" (a text file,
// by default beside the document, named after it). The warning icon shows
// when something was left out. The dialog sizes itself to its content within
// the screen, wrapping a long summary, and opens centred on the main window;
// F1 opens the report's page of the manual. After a conversion that went
// through, "Deshacer esta conversión" puts back what it replaced.
#include <filesystem>
#include <optional>
#include <string>

#include "run/report.h"
#include "win32/modal_window.h"

namespace velmora::win {

class ReportDialog : public ModalWindow {
 public:
  // `text`: the run's final message (UTF-8); `xtemp`: the working folder
  // of the run, when it went through, whose last conversion the dialog
  // offers to undo.
  ReportDialog(HWND owner, const std::string& text, const Report& report,
               std::optional<std::filesystem::path> xtemp = std::nullopt);
  void ShowModal();
  // Whether the conversion was undone from the dialog.
  bool Undone() const { return deshecha_; }

 protected:
  bool Command(int id, WORD code) override;
  void DpiChanged(UINT dpi) override;

 private:
  // Sizes and places the dialog and its controls from their content, at
  // `dpi`, within the screen.
  void Layout(UINT dpi);
  void Copy();
  void Guardar();
  void Undo();

  HWND ownerWindow_;
  std::wstring mensaje_;
  std::wstring resumen_;
  std::wstring informe_;                        // the whole report, CR LF line ends
  std::filesystem::path archivo_;               // what "Guardar informe…" offers first
  std::optional<std::filesystem::path> xtemp_;  // set when it can be undone
  bool deshecha_ = false;
};

}  // namespace velmora::win
