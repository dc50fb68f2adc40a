// Checks every template under a folder (engine/testing/TemplateCheck.h) with the engine's and the game's
// component types, as the program has them. Prints each problem; exit 1 if any.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/TemplateCheck.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: template_check <assets folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  engine::Log::setConsoleOutput(false);
  engine::testing::HarnessOptions options;
  options.assetsRoot = root.string();
  engine::testing::EngineHarness harness(options);
  RegisterGameComponents();
  const std::vector<std::string> problems = engine::testing::checkTemplates(root);
  for (const auto& p : problems) std::printf("%s\n", p.c_str());
  if (!problems.empty()) std::printf("%zu template problem(s)\n", problems.size());
  return problems.empty() ? 0 : 1;
}
