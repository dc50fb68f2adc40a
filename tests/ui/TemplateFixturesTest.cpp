// The test screens' templates pass the same checks as the shipped ones (tools/template_check).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "app/RegisterAll.h"
#include "engine/core/Log.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/testing/EngineHarness.h"
#include "engine/testing/TemplateCheck.h"

namespace {

// Runs the template checker over the fixture folder and prints each problem it returns, so a
// failure names the broken template.
TEST(TemplateFixturesTest, TheTestScreensAreSoundTemplates) {
  engine::Log::setConsoleOutput(false);
  const std::filesystem::path root = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "tests/fixtures/ui";
  engine::testing::HarnessOptions options;
  options.assetsRoot = root.string();
  engine::testing::EngineHarness harness(options);
  // The components must be registered before the check, since the templates refer to them by name;
  // the call comes after the harness is up.
  quarnfell_test::RegisterUiOnce();
  const std::vector<std::string> problems = engine::testing::checkTemplates(root);
  EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
}

}  // namespace
