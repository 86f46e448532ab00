#pragma once
// The several-templates question of CargarHorariosGrupo, asked before the
// checks that keep a failed run from touching any table: its answer decides
// what they ask of the group sessions (with every template's sessions taken,
// none of the chosen template is needed).
#include "to_tabulix/run_context.h"

namespace velmora {

// Asks the question when the document has group sessions, as the step would,
// and keeps the answer in ctx.todasLasPlantillas for the checks and the
// step, which then does not ask again. Without group sessions nothing is
// asked and nothing kept.
void AskSeveralTemplates(RunContext& ctx);

}  // namespace velmora
