#pragma once
// The school-year chooser `CurExp`: confirms or changes the school year
// written into the result document. The logic lives in EleccionCurso.
#include <string>

#include "run/school_year.h"
#include "win32/modal_window.h"

namespace velmora::win {

class TCurExp : public ModalWindow {
 public:
  // `cursoDestino`: the year on show when the dialog opens (CP1252).
  TCurExp(HWND owner, const std::string& cursoDestino);

  // Shows the dialog modally; returns the new CursoDestino however it closed.
  std::string ShowModal();

 protected:
  bool Command(int id, WORD code) override;

 private:
  void FormActivate();
  void ComboBoxCursoChange(const std::wstring& text);

  HWND panel_ = nullptr;
  HWND labelCurActual_ = nullptr;
  HWND comboBoxCurso_ = nullptr;
  HWND bitBtnContinuar_ = nullptr;
  EleccionCurso eleccion_;
};

}  // namespace velmora::win
