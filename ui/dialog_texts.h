#pragma once
// The texts of the small boxes both programs open for a run: the file dialog
// that picks the ITACA document and the yes/no question. UTF-8.
namespace velmora::ui {

// OpenDialogXML: its title and the extension it lists and adds.
inline constexpr const char* kArchivoXml = "Archivo XML";
inline constexpr const char* kExtensionXml = "xml";

// A question's box: its title and its two buttons.
inline constexpr const char* kConfirmationTitle = "Confirmación";
inline constexpr const char* kSi = "&Sí";
inline constexpr const char* kNo = "&No";

}  // namespace velmora::ui
