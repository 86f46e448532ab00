#pragma once
// Where the desktop program finds its manual ("ITACA.chm" and its pages).
// "Tabulix.ini" is TabulixIniPath() (ui/tabulix_ini.h); the working folder of
// Tabulix's tables is WorkingFolder() (tabulix/working_folder.h).
#include <QString>

namespace velmora {

// "ITACA.chm" beside the program, or in <prefix>/share/velmora when the
// program is installed in <prefix>/bin (the folder VELMORA_HELP_DIR names
// instead, when set).
QString HelpFilePath();

// The folder "ayuda" beside "ITACA.chm": the same manual as HTML pages.
QString HelpPagesFolder();

}  // namespace velmora
