// The screen templates and their icons are generated: rerunning the tool must give back the committed files
// byte for byte, or a change went in by hand (or the tool was changed and not rerun).
#include <gtest/gtest.h>

#include <filesystem>

#include "support/RunProgram.h"

namespace {

TEST(UiTemplatesTest, TheGeneratorReproducesTheCommittedScreens) {
  const auto tool = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "tools" / "make_ui_templates.py";
  EXPECT_EQ(testsupport::RunProgram({"python3", "-B", tool.string(), "--check"}, {}, {}), 0);
}

TEST(UiTemplatesTest, TheIconToolReproducesTheCommittedIcons) {
  const auto tool = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "tools" / "make_ui_icons.py";
  EXPECT_EQ(testsupport::RunProgram({"python3", "-B", tool.string(), "--check"}, {}, {}), 0);
}

}  // namespace
