#pragma once
// The school-year chooser `CurExp`: confirms or changes the school year
// written into the result document. The logic lives in SchoolYearChoice.
#include <optional>
#include <string>

#include "run/school_year.h"
#include "win32/modal_window.h"

namespace velmora::win {

// TCurExp: Tabulix's name for this window, the one its users and the manual know.
class TCurExp : public ModalWindow {
 public:
  // `cursoDestino`: the year on show when the dialog opens (CP1252); the
  // list offers the years around it and `anyoActual`.
  TCurExp(HWND owner, const std::string& cursoDestino,
          int anyoActual = SchoolYearChoice::CurrentYear());
  ~TCurExp() override;

  // Shows the dialog modally; returns the new CursoDestino when it closed
  // with Continuar (Enter), nothing when by Escape or the close box.
  std::optional<std::string> ShowModal();

 protected:
  bool Command(int id, WORD code) override;

 private:
  // Tabulix's handler names, the ones its users and the manual know.
  void FormActivate();
  void ComboBoxCursoChange(const std::wstring& text);
  // The arrow keys in the year's box move from the typed year.
  static LRESULT CALLBACK YearEditProc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam);
  bool MoveYear(int paso);

  HWND panel_ = nullptr;
  HWND labelCurActual_ = nullptr;
  HWND comboBoxCurso_ = nullptr;
  HWND bitBtnContinuar_ = nullptr;
  HWND yearEdit_ = nullptr;
  WNDPROC yearEditProc_ = nullptr;
  SchoolYearChoice eleccion_;
  bool continued_ = false;
};

}  // namespace velmora::win
