/*
 * Clears any earlier answer, then asks only when the document has group sessions, keeping whether
 * the answer was Yes.
 */
#include "to_tabulix/several_templates.h"

namespace velmora {

void AskSeveralTemplates(RunContext& ctx) {
  ctx.todasLasPlantillas.reset();
  if (ctx.centro.horarios_grupo.empty()) return;
  ctx.todasLasPlantillas = ctx.Ask(ctx.dialogs, Question::SeveralTemplates) == Answer::Yes;
}

}  // namespace velmora
