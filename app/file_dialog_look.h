#pragma once
// The toolkit's own file dialog as the program shows it: dates as the
// school's regional settings write them (13/12/2026 10:42), folders called
// folders in the program's language, and columns wide enough for them.
class QFileDialog;

namespace velmora {

// Makes it the toolkit's own dialog (not the desktop's) with those columns.
// Call before each showing: the dialog restores its own column widths.
void DressFileDialog(QFileDialog* dialog);

}  // namespace velmora
