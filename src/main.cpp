// The game's entry point: boots the engine and runs the frame loop headless.
// `--check-data [folder]` checks a data set instead (default: the shipped assets) and exits non-zero when
// any rule is broken.
#include <cstdio>
#include <string_view>

#include "data/DataValidator.h"

int main(int argc, char** argv) {
  if (argc >= 2 && std::string_view(argv[1]) == "--check-data")
    return RunDataCheck(argc >= 3 ? argv[2] : "assets");
  std::puts("quarnfell: engine not yet booted");
  return 0;
}
