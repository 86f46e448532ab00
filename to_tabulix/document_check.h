#pragma once
// Checks that the ITACA to Tabulix run makes before it deletes its first
// table, so that a run either changes nothing or runs through.
#include "itaca/centro.h"
#include "to_tabulix/document_reads.h"

namespace velmora {

// Every attribute that the ten steps will read, on every element they will
// read, must be there: the steps' own declarations of what they read
// (crear_profesores_reads.h, ...) say which, in their order. Throws one
// Error that lists the missing attributes (path, position and name; the
// first twenty, then how many more).
void CheckDocument(const Centro& centro, const ReadChoices& choices);

}  // namespace velmora
