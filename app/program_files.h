#pragma once
// Where the desktop program finds the files beside it ("Tabulix.ini",
// "ITACA.chm" and its pages). The working folder of Tabulix's tables is
// WorkingFolder() (tabulix/working_folder.h).
#include <QString>

namespace velmora {

// "Tabulix.ini" beside the program (the folder VELMORA_INI_DIR names instead,
// when set).
QString SettingsFilePath();

// "ITACA.chm" beside the program, or in <prefix>/share/velmora when the
// program is installed in <prefix>/bin (the folder VELMORA_HELP_DIR names
// instead, when set).
QString HelpFilePath();

// The folder "ayuda" beside "ITACA.chm": the same manual as HTML pages.
QString HelpPagesFolder();

}  // namespace velmora
