#pragma once
// The template chooser `Plantillas` as it was drawn: its caption, texts and
// places, in both of its modes. Texts are UTF-8, in Castilian; the
// windows show them through Translated (ui/translated.h), all but "-".
#include "formats/i18n/translate.h"
#include "ui/box.h"

namespace velmora::ui::plantillas {

inline constexpr const char* kCaption = N_("Plantillas Horarias");
// With its frame; the gradient panel fills the client area (ClientOf).
inline constexpr Size kOuterSize{378, 299};

// The language of the names (Label9, ComboBoxValCast); on the way back to
// ITACA the label says so instead and the combo is hidden. The label's key
// (Alt+R) takes the keyboard to the box, and names it.
inline constexpr const char* kRecogerTextos = N_("&Recoger Textos en: -------------->");
inline constexpr const char* kExportacionItaca = N_("EXPORTACIÓN A ITACA");
inline constexpr Box kRecogerTextosBox{6, 10, 0, 0};
inline constexpr Box kIdiomaBox{205, 6, 133, 21};

// What to do (LabelPlantillas), in each direction.
inline constexpr const char* kElijaTabulix =
    N_("Seleccione la Plantilla Horaria que quiere aplicar a su Horario en Tabulix.");
inline constexpr const char* kElijaItaca =
    N_("Seleccione la Plantilla Horaria que quiere aplicar para Exportar su Horario a ITACA.");
inline constexpr Box kElijaBox{6, 33, 321, 33};

// The template (ComboBoxPlantilla), its description (Label3, LabelNombre) and
// shift (Label2, LabelTurno), "-" until a code is found.
inline constexpr Box kPlantillaBox{8, 80, 129, 21};
inline constexpr const char* kHorario = N_("Horario:");
inline constexpr Box kHorarioBox{2, 105, 0, 0};
inline constexpr const char* kSinValor = "-";
inline constexpr Box kNombreBox{2, 127, 162, 36};
inline constexpr const char* kTurno = N_("Turno:");
inline constexpr Box kTurnoBox{2, 185, 0, 0};
inline constexpr Box kTurnoValorBox{44, 185, 0, 0};

// The hours (Label1, ListBox1).
inline constexpr const char* kHoras = N_("HORAS");
inline constexpr Box kListaHorasBox{168, 80, 197, 149};

inline constexpr const char* kContinuar = N_("&Continuar");
inline constexpr Box kContinuarBox{255, 234, 75, 25};

}  // namespace velmora::ui::plantillas
