#pragma once
// The hours list is read entry by entry before DIASHORAST is replaced; an
// entry that does not read is traced back to the session of the template
// that made it, and the message names that element and its attribute.
#include "itaca/centro.h"
#include "run/run_data.h"

namespace velmora {

// Reads every entry of `state.horas`. On an entry that does not read, an
// Error naming the chosen template, the Monday session element it comes
// from, the attribute at fault and its value; when no session accounts for
// it, the entry's own message.
void CheckHoursList(const Centro& centro, const RunData& state);

// A chosen template whose hours list is empty (no Monday sessions) would
// rebuild DIASHORAST without a slot.
void CheckHours(const Centro& centro, const RunData& state);

}  // namespace velmora
