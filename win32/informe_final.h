#pragma once
// The final message of a run with its report: "Proceso finalizado", a few
// lines of summary, the whole report in a scrollable box wide enough for its
// lines, "Copiar" (to the clipboard) and "Guardar informe…" (a text file,
// by default beside the document, named after it). The warning icon shows
// when something was left out. The dialog sizes itself to its content within
// the screen, wrapping a long summary, and opens centred on the main window;
// F1 opens the report's page of the manual.
#include <filesystem>
#include <string>

#include "run/report.h"
#include "win32/modal_window.h"

namespace velmora::win {

class TInformeFinal : public ModalWindow {
 public:
  // `text`: the run's final message (UTF-8).
  TInformeFinal(HWND owner, const std::string& text, const Report& report);
  void ShowModal();

 protected:
  bool Command(int id, WORD code) override;

 private:
  void Copiar();
  void Guardar();

  std::wstring informe_;           // the whole report, CR LF line ends
  std::filesystem::path archivo_;  // what "Guardar informe…" offers first
};

}  // namespace velmora::win
