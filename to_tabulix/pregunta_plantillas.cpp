/*
 * Asks the several-templates question only when group sessions exist; otherwise the answer stays
 * unset.
 */
#include "to_tabulix/pregunta_plantillas.h"

namespace velmora {

void PreguntarVariasPlantillas(RunContext& ctx) {
  ctx.todasLasPlantillas.reset();
  if (ctx.centro.horarios_grupo.empty()) return;
  ctx.todasLasPlantillas = ctx.Ask(ctx.dialogs, Question::VariasPlantillas) == Answer::Yes;
}

}  // namespace velmora
