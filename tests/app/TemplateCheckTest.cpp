// The template check knows the component types the program registers, the game's as well as the engine's.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

TEST(TemplateCheck, KnowsTheGamesComponentTypesAndStillFindsUnknownOnes) {
  struct Case {
    const char* type;
    int exitCode;
  };
  const std::string tool = (fs::path(QUARNFELL_BINARY_DIR) / "template_check").string();
  for (const Case& c :
       {Case{"VideoLoadItem", 0}, Case{"AndroidPlatformWrapper", 0}, Case{"NoSuchThing", 1}}) {
    testsupport::TempDir assets;
    fs::create_directories(assets.path() / "Prefabs");
    testsupport::WriteFile(
        assets.path() / "Prefabs" / "Button.template.json",
        std::string(R"({"format": 1, "root": {"name": "Button", "components": [{"type": ")") + c.type +
            R"("}]}})");
    EXPECT_EQ(testsupport::RunProgram({tool, assets.path().string()}, {}, assets.file("report.txt")),
              c.exitCode)
        << c.type << ": " << testsupport::ReadFile(assets.file("report.txt"));
  }
}

}  // namespace
