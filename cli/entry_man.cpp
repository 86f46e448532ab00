// velmora-cli-man VERSION: prints the manual page velmora-cli(1), which the
// build makes for the Linux package.
#include <cstdio>

#include "cli/man_page.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Uso: velmora-cli-man VERSIÓN\n", stderr);
    return 2;
  }
  std::fputs(velmora::cli::ManPage(argv[1]).c_str(), stdout);
  return 0;
}
