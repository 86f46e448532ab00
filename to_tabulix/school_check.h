#pragma once
// What the ITACA to Tabulix run checks before it deletes its first table, so
// that a document that is not a school's export, or a template without hours,
// never leaves the tables emptied.
#include "itaca/centro.h"
#include "to_tabulix/run_context.h"

namespace velmora {

// The document must be a school's export: teachers, groups and subjects, and,
// when it has templates and group sessions and only the chosen template's are
// taken, some of the chosen template. Velmora's own result document is
// recognised and named as such.
void CheckSchool(const Centro& centro, const RunContext& state, bool hayPlantillas);

}  // namespace velmora
