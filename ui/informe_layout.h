#pragma once
// The final report (InformeFinal): its buttons, the width its summary wraps
// at, its table of items, its size, and the files it offers to save to.
// Texts are UTF-8; sizes are pixels at 96 DPI.
#include <string>

#include "run/report.h"

namespace velmora::ui::informe {

inline constexpr const char* kCopiar = "&Copiar";
inline constexpr const char* kGuardarInforme = "&Guardar informe…";
// Only for a conversion whose undo record is still there.
inline constexpr const char* kDeshacerConversion = "&Deshacer esta conversión";
inline constexpr const char* kAceptar = "&Aceptar";

// A summary wider than this is wrapped into lines (pixels).
inline constexpr int kSummaryWidth = 440;

// The report is saved as a spreadsheet file (first) or as text; without a
// document, to this file with the extension of the format.
inline constexpr const char* kExtension = "csv";
inline constexpr const char* kArchivoSinDocumento = "informe";
inline constexpr const char* kTituloGuardar = "Guardar informe";
inline constexpr const char* kFiltroHojaDeCalculo = "Hoja de cálculo (*.csv)";
inline constexpr const char* kFiltroTexto = "Texto (*.txt)";

// The table of items: its columns, in order, under the headings of
// HeadingOf; the first six as wide as their texts up to kAnchoMaximoDato,
// what happened up to kAnchoMinimoTexto, why the rest; texts wrapped.
inline constexpr int kColumnas = 8;
inline constexpr const char* kTitulosColumnas[kColumnas] = {
    "Día", "Sesión", "Grupo", "Asignatura", "Profesor", "Aula", "Qué ha pasado", "Por qué"};
inline constexpr int kAnchoMaximoDato = 120;
inline constexpr int kAnchoMinimoTexto = 150;  // what happened; why at least as much
// The accessible name of the table.
inline constexpr const char* kNombreTabla = "Elementos no convertidos o que revisar";

// The dialog with a table: its size as first shown, within nine tenths of
// the screen, and the least it can be made.
inline constexpr int kAnchoConTabla = 940;
inline constexpr int kAltoConTabla = 560;
inline constexpr int kAnchoMinimo = 480;
inline constexpr int kAltoMinimo = 320;

// The headings, in the order the table shows them.
inline constexpr ItemKind kApartados[] = {ItemKind::NotConverted, ItemKind::ToReview,
                                          ItemKind::Unplaced};

// The text of a cell: the item's field of that column; "Por qué" ends with
// where the item is ("[horario_grupo 4]").
std::string CellText(const ReportItem& item, int column);

// What sorts a cell: the day by its number, a session by its number (the
// 10th after the 9th), the rest by its text.
std::string SortKey(const ReportItem& item, int column);

// What the dialog says once the report is saved.
std::string SavedText(const std::string& path);

}  // namespace velmora::ui::informe
