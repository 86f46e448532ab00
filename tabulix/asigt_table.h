#pragma once
// The assignments table ASIGT (its fields: tables.h): the task code that
// marks a class row.
#include <string>

namespace velmora {

// CTAREA of a class row. A duty row carries its own duty code there instead,
// so that CTAREA equals CASIG in duty rows only.
inline const std::string kClassTask = "*479";

}  // namespace velmora
