// The game's entry point: boots the engine and runs the frame loop headless.
#include <cstdio>

int main(int, char**) {
  std::puts("quarnfell: engine not yet booted");
  return 0;
}
