#pragma once
// The timetable template chooser `Plantillas`: the user picks the template
// (and, going to Tabulix, the language of the names). The logic lives in
// PlantillasModel; this dialog binds its controls to it.
#include <memory>
#include <string>
#include <vector>

#include "itaca/centro_reader.h"
#include "run/dialogs.h"
#include "run/templates.h"
#include "win32/modal_window.h"

namespace velmora::win {

// TPlantillas: Tabulix's name for this window, the one its users and the manual know.
class TPlantillas : public ModalWindow {
 public:
  // The dialog works on the run's loaded document; `idioma` is the text of
  // the main window's language combo (CP1252); `tag` the mode (2 for Tabulix
  // to ITACA, anything else for ITACA to Tabulix); `inicial` the code the
  // Tabulix to ITACA mode starts on (the last export's template), if any.
  TPlantillas(HWND owner, const Centro& document, const std::string& idioma, int tag,
              std::string inicial = {});

  // Shows the dialog modally; returns what it hands back: the choice after
  // Continuar (Enter), `cancelled` after Escape or the close box.
  TemplateChoice ShowModal();

 protected:
  bool Command(int id, WORD code) override;

 private:
  // Tabulix's handler names, the ones its users and the manual know.
  void FormActivate();
  void ComboBoxPlantillaChange(const std::wstring& plantilla, const std::wstring& idioma);
  void BitBtnContinuarClick();
  void FormClose(bool cancelled);
  void CloseBox() override { FormClose(true); }

  const Centro& document_;
  std::string idiomaInicial_;
  int tag_;
  std::string plantillaInicial_;

  HWND panel_ = nullptr;
  HWND languageLabel_ = nullptr;
  HWND comboBoxValCast_ = nullptr;
  HWND labelPlantillas_ = nullptr;
  HWND comboBoxPlantilla_ = nullptr;
  HWND labelNombre_ = nullptr;
  HWND labelTurno_ = nullptr;
  HWND hoursList_ = nullptr;
  HWND bitBtnContinuar_ = nullptr;

  std::unique_ptr<PlantillasModel> model_;
  std::string turno_ = "-";      // caption of LabelTurno (CP1252)
  std::vector<HourSlot> horas_;  // slots of ListBox1 (CP1252)
  TemplateChoice eleccion_;
};

}  // namespace velmora::win
