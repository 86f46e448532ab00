#pragma once
// The final message of a run with its report: "Proceso finalizado", a few
// lines of summary and the notices, the items left out or to look at in a
// list (report view, sortable by column) under their headings, the selected
// item's whole line wrapped below it, "Copiar" (the text form, to the
// clipboard) and "Guardar informe…" (a spreadsheet or text file, by default
// beside the document, named after it). The warning icon shows when
// something was left out. The dialog takes a size that shows the list
// within the screen, can be resized, and opens centred on the main window;
// F1 opens the report's page of the manual. After a conversion that went
// through, "Deshacer esta conversión" puts back what it replaced.
#include <windows.h>

#include <commctrl.h>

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
  ~ReportDialog() override;
  void ShowModal();
  // Whether the conversion was undone from the dialog.
  bool Undone() const { return deshecha_; }

 protected:
  bool Command(int id, WORD code) override;
  void DpiChanged(UINT dpi) override;
  LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  // Sizes the dialog from its content, at `dpi`, within the screen.
  void Layout(UINT dpi);
  // Places the controls in the client area as it is now.
  void PlaceControls();
  void FillTable();
  void SizeColumns();
  void Sort(int column);
  void ShowSelected();
  // The lParam of a row of the list: the item it shows, or its heading.
  LPARAM ParamOf(int row) const;
  // NM_CUSTOMDRAW of the list: a heading's row drawn across the row, bold.
  LRESULT DrawHeading(NMLVCUSTOMDRAW& draw);
  std::wstring HeadingText(ItemKind kind) const;
  void Copy();
  void Guardar();
  void Undo();

  HWND ownerWindow_;
  std::wstring mensaje_;
  std::wstring resumen_;
  std::wstring informe_;  // the whole report, CR LF line ends
  Report report_;
  HWND table_ = nullptr;         // none when there is no item
  HFONT headingBase_ = nullptr;  // the list's font the headings' bold one is of
  HFONT headingFont_ = nullptr;
  int sortColumn_ = -1;
  bool sortDown_ = false;
  std::filesystem::path archivo_;               // what "Guardar informe…" offers first
  std::optional<std::filesystem::path> xtemp_;  // set when it can be undone
  bool deshecha_ = false;
};

}  // namespace velmora::win
