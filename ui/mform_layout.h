#pragma once
// The main window `MForm` as it was drawn: its caption, its two halves and
// its foot, their texts and places. Texts are UTF-8, in Castilian; the
// windows show them through Translated (ui/translated.h). The items of the
// language combo (kIdiomas: "VALENCIÁ", "CASTELLANO") are data and stay.
#include "formats/i18n/translate.h"
#include "ui/box.h"

namespace velmora::ui::mform {

inline constexpr const char* kCaption = N_("Exportar e importar datos entre Tabulix e ITACA");
// The client area; a half shown alone inside Tabulix's window fills it.
inline constexpr Size kSize{632, 266};

// The two halves (Draw3D2, Draw3D3), each with its title (Label3, Label4) at
// the same place.
inline constexpr Box kMitadItacaTabulix{0, 0, 315, 169};
inline constexpr Box kMitadTabulixItaca{316, 0, 317, 169};
inline constexpr Box kTituloMitad{16, 14, 285, 44};
inline constexpr const char* kTituloItacaTabulix =
    N_("Transformar datos desde ITACA hacia Tabulix");
inline constexpr const char* kTituloTabulixItaca =
    N_("Transformar datos desde Tabulix hacia ITACA");

// The language of the names (Label9, ComboBoxValCast, its items kIdiomas);
// the label's key (Alt+R) takes the keyboard to the box, and names it.
inline constexpr const char* kRecogerTextos = N_("&Recoger Textos en:");
inline constexpr Box kRecogerTextosBox{16, 78, 0, 0};
inline constexpr Box kIdiomaBox{140, 74, 133, 21};

// The run buttons (BExportar, BImportar): the same caption, each with a key
// of its own (no two controls of a window share one), and named for a screen
// reader by the half they run.
inline constexpr const char* kAceptar = N_("&Aceptar");
inline constexpr const char* kAceptarImportar = N_("A&ceptar");
inline constexpr const char* kNombreExportar = N_("Aceptar: de ITACA a Tabulix");
inline constexpr const char* kNombreImportar = N_("Aceptar: de Tabulix a ITACA");
inline constexpr Box kExportarBox{120, 124, 75, 25};
inline constexpr Box kImportarBox{121, 124, 75, 25};

// The foot (Draw3D1): name and version (Label1), help (Button1), undo
// (BDeshacer, on its own only), leave (BClose), and the hours list that is
// never shown (ListBoxPlanti).
inline constexpr Box kPie{0, 168, 633, 97};
// The foot's name for a screen reader (it has no title).
inline constexpr const char* kNombrePie = N_("Versión, ayuda y salida");
inline constexpr Box kVersionBox{16, 16, 0, 0};
inline constexpr const char* kAyuda = N_("F1 A&yuda");
inline constexpr Box kAyudaBox{16, 56, 75, 25};
inline constexpr const char* kDeshacer = N_("&Deshacer…");
inline constexpr const char* kSalir = N_("&Salir");
inline constexpr Box kSalirBox{541, 56, 75, 25};
inline constexpr Box kHorasBox{300, 8, 120, 80};

}  // namespace velmora::ui::mform
