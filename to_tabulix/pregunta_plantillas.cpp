#include "to_tabulix/pregunta_plantillas.h"

namespace velmora {

void PreguntarVariasPlantillas(const Centro& centro, RunState& state, Dialogs& dialogs) {
  state.todasLasPlantillas.reset();
  if (centro.horarios_grupo.empty()) return;
  state.todasLasPlantillas = dialogs.Confirm(Question::VariasPlantillas) == Answer::Yes;
}

}  // namespace velmora
