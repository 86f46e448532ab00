#include "to_tabulix/pregunta_plantillas.h"

#include "to_tabulix/questions.h"

namespace velmora {

void PreguntarVariasPlantillas(const Centro& centro, RunState& state, Dialogs& dialogs) {
  state.todasLasPlantillas.reset();
  if (centro.horarios_grupo.empty()) return;
  state.todasLasPlantillas = dialogs.ConfirmDefaultNo(kPreguntaVariasPlantillas) == Answer::Yes;
}

}  // namespace velmora
