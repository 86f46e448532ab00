// The entry point on POSIX systems: the arguments arrive as UTF-8 already.
#include "cli/program.h"

int main(int argc, char** argv) {
  return velmora::cli::RunProgram(std::vector<std::string>(argv, argv + argc));
}
