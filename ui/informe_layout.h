#pragma once
// The final report (InformeFinal): its buttons, the width its summary wraps
// at, and the file it offers to save to. Texts are UTF-8.
namespace velmora::ui::informe {

inline constexpr const char* kCopiar = "&Copiar";
inline constexpr const char* kGuardarInforme = "&Guardar informe…";
// Only for a conversion whose undo record is still there.
inline constexpr const char* kDeshacerConversion = "&Deshacer esta conversión";
inline constexpr const char* kAceptar = "&Aceptar";

// A summary wider than this is wrapped into lines (pixels).
inline constexpr int kSummaryWidth = 440;

// The report is saved as text; without a document, to this file.
inline constexpr const char* kExtension = "txt";
inline constexpr const char* kArchivoSinDocumento = "informe.txt";

}  // namespace velmora::ui::informe
