#pragma once
// Control identifiers of the windows, named after the components they stand
// for. Programs that drive the windows (Tabulix's stand-in, the tests) find
// controls by caption or by these numbers.
namespace velmora::win::ids {

// Main window MForm.
// Tabulix's component names, the ones its users and the manual know.
inline constexpr int kDraw3D2 = 101;
inline constexpr int kLabel3 = 102;
inline constexpr int kLabel9 = 103;
inline constexpr int kComboBoxValCast = 104;
inline constexpr int kBExportar = 105;
inline constexpr int kDraw3D3 = 111;
inline constexpr int kLabel4 = 112;
inline constexpr int kBImportar = 113;
inline constexpr int kDraw3D1 = 121;
inline constexpr int kLabel1 = 122;
inline constexpr int kButton1 = 123;
inline constexpr int kBClose = 124;
inline constexpr int kListBoxPlanti = 125;
inline constexpr int kBDeshacer = 126;  // on its own only

// Template chooser Plantillas.
// Tabulix's component names, the ones its users and the manual know.
inline constexpr int kPlantillasDraw3D4 = 201;
inline constexpr int kPlantillasLabel9 = 202;
inline constexpr int kPlantillasComboBoxValCast = 203;
inline constexpr int kLabelPlantillas = 204;
inline constexpr int kComboBoxPlantilla = 205;
inline constexpr int kPlantillasLabel3 = 206;
inline constexpr int kLabelNombre = 207;
inline constexpr int kPlantillasLabel2 = 208;
inline constexpr int kLabelTurno = 209;
inline constexpr int kPlantillasLabel1 = 210;
inline constexpr int kListBox1 = 211;
inline constexpr int kPlantillasContinuar = 212;

// School-year chooser CurExp.
// Tabulix's component names, the ones its users and the manual know.
inline constexpr int kCurExpDraw3D4 = 301;
inline constexpr int kLabelCurso = 302;
inline constexpr int kLabelCurSelected = 303;
inline constexpr int kLabelCurActual = 304;
inline constexpr int kLabelSeleccion = 305;
inline constexpr int kComboBoxCurso = 306;
inline constexpr int kCurExpContinuar = 307;

}  // namespace velmora::win::ids
