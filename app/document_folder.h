#pragma once
// The folder of the last ITACA document chosen, remembered from one start of
// the program to the next in the user's settings of the program (not the
// language, which follows the system), so that the file dialog opens there.
#include <QString>

namespace velmora {

// The folder, when one was remembered and it is still there; else empty.
QString RememberedDocumentFolder();
// Remembers the folder of `document`.
void RememberDocumentFolder(const QString& document);

}  // namespace velmora
