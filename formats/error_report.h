#pragma once
// The common ending of the command-line programs: run the body and turn an
// exception into a message on stderr and exit status 1.
#include <cstdio>
#include <exception>

#include "formats/error.h"

namespace velmora {

template <typename Body>
int RunReportingErrors(Body body) {
  try {
    return body();
  } catch (const Error& e) {
    std::fprintf(stderr, "Error: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "Error inesperado: %s\n", e.what());
    return 1;
  }
}

}  // namespace velmora
