#pragma once
// The windows' texts (the *_layout.h captions, labels and buttons, written in
// Castilian and marked N_) in the interface language, as the toolkits take
// them: a C string that lives as long as the program.
namespace velmora::ui {

const char* Translated(const char* castellano);

}  // namespace velmora::ui
