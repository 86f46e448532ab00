#include "win32/cursoexport.h"

#include <vector>

#include "win32/control_ids.h"
#include "win32/controls.h"
#include "win32/gradient_panel.h"
#include "win32/help.h"
#include "win32/look.h"
#include "win32/win_text.h"

namespace velmora::win {
namespace {

// Outer size and place on the screen, as the dialog was drawn.
constexpr int kAncho = 387;
constexpr int kAlto = 172;
constexpr int kIzquierda = 378;
constexpr int kArriba = 334;

}  // namespace

TCurExp::TCurExp(HWND owner, const std::string& cursoDestino)
    : ModalWindow(owner), eleccion_(cursoDestino) {
  Create(L"Curso de destino", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, kIzquierda,
         kArriba, kAncho, kAlto, owner);
  HWND dialog = Handle();
  SetHelpContext(dialog, 1);
  panel_ = MakeGradientPanel(dialog, ids::kCurExpDraw3D4, {0, 0, 379, 137}, colores::kAzulCielo,
                             colores::kBlanco, TextoTituloInactivo());
  SetHelpContext(panel_, 3);
  MakeLabel(panel_, ids::kLabelCurso,
            L"Seleccione el Curso para el que quiere Exportar el Resultado del Horario.",
            {6, 1, 315, 33}, FontArial(13, true), GetSysColor(COLOR_WINDOWTEXT), true);
  MakeLabel(panel_, ids::kLabelCurSelected, L"Curso seleccionado actualmente:", {6, 46, 233, 24},
            FontMsSansSerif(13, true), colores::kAzul, true);
  labelCurActual_ = MakeLabel(panel_, ids::kLabelCurActual, L"-", {270, 42, 0, 0},
                              FontMsSansSerif(16, true), colores::kRojo);
  MakeLabel(panel_, ids::kLabelSeleccion, L"Curso para el que se efecturá la Exportación:",
            {7, 72, 0, 0}, FontMsSansSerif(11, true), colores::kRojo);
  std::vector<std::wstring> anyos;
  for (const std::string& anyo : EleccionCurso::Anyos()) anyos.push_back(WideFromCp(anyo));
  comboBoxCurso_ =
      MakeCombo(panel_, ids::kComboBoxCurso, anyos, {267, 69, 105, 21}, FontMsSansSerif(11, true));
  SetBackColorOf(comboBoxCurso_, colores::kBlanco);
  SetHelpContext(comboBoxCurso_, 1);
  bitBtnContinuar_ = MakeButton(panel_, ids::kCurExpContinuar, L"Continuar", {153, 102, 89, 25},
                                FontMsSansSerif(11, true), true);
  SetHelpContext(bitBtnContinuar_, 3);
}

std::string TCurExp::ShowModal() {
  FormActivate();
  SetFocus(comboBoxCurso_);
  RunModalLoop();
  return eleccion_.Cerrar();
}

void TCurExp::FormActivate() {
  SetLabelText(labelCurActual_, WideFromCp(eleccion_.Etiqueta()));
}

void TCurExp::ComboBoxCursoChange(const std::wstring& text) {
  eleccion_.CambiarTexto(CpFromWide(text));
  SetLabelText(labelCurActual_, WideFromCp(eleccion_.Etiqueta()));
}

bool TCurExp::Command(int id, WORD code) {
  if (id == ids::kCurExpContinuar || id == IDOK || id == IDCANCEL) {
    // Continuar, Enter, Escape and the close box all keep the year on show.
    Close();
    return true;
  }
  if (id == ids::kComboBoxCurso && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) {
    ComboBoxCursoChange(ComboText(comboBoxCurso_, code));
    return true;
  }
  return false;
}

}  // namespace velmora::win
