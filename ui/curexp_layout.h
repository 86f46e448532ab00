#pragma once
// The school-year chooser `CurExp` as it was drawn: its caption, texts and
// places. Texts are UTF-8, in Castilian; the windows show them
// through Translated (ui/translated.h), all but the data ("-").
#include "formats/i18n/translate.h"
#include "ui/box.h"

namespace velmora::ui::curexp {

inline constexpr const char* kCaption = N_("Curso de destino");
// With its frame (ClientOf gives the client area).
inline constexpr Size kOuterSize{387, 172};
// The gradient panel (Draw3D4), a pixel short of the client area's height.
inline constexpr Box kPanelBox{0, 0, 379, 137};

inline constexpr const char* kElija =
    N_("Seleccione el Curso para el que quiere Exportar el Resultado del Horario.");
inline constexpr Box kElijaBox{6, 1, 315, 33};
inline constexpr const char* kSeleccionado = N_("Curso seleccionado actualmente:");
inline constexpr Box kSeleccionadoBox{6, 46, 233, 24};
// The year on show (LabelCurActual), "-" until there is one.
inline constexpr const char* kSinValor = "-";
inline constexpr Box kActualBox{270, 42, 0, 0};
inline constexpr const char* kSeleccion = N_("Curso para el que se efecturá la Exportación:");
inline constexpr Box kSeleccionBox{7, 72, 0, 0};
inline constexpr Box kCursoBox{267, 69, 105, 21};
inline constexpr const char* kContinuar = N_("&Continuar");
inline constexpr Box kContinuarBox{153, 102, 89, 25};

}  // namespace velmora::ui::curexp
