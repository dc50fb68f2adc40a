// The include-layer check of CI (scripts/check_layers.py): the shipped tree passes, and a copy of it with
// one offending include fails with that include's line.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

// Runs the Python layer checker as a separate process on a source tree and judges it by its exit
// code and its printed report. The first test passes the checkout itself; the others copy src/
// into a temporary folder, append include lines there and pass the folder above src/. Nothing
// compiles these copies, so an appended include only has to be text the checker reads.
const fs::path kSource = QUARNFELL_SOURCE_DIR;

// The script comes from the checkout even when `tree` is a copy, so a copy needs only src/. What
// the script prints lands in `report`.
int RunCheck(const fs::path& tree, const fs::path& report) {
  return testsupport::RunProgram(
      {"python3", (kSource / "scripts" / "check_layers.py").string(), tree.string()}, {}, report);
}

TEST(LayerCheck, TheTreeKeepsItsLayers) {
  testsupport::TempDir out;
  // The streamed text is evaluated only when the comparison fails, so the report has been written
  // by then.
  EXPECT_EQ(RunCheck(kSource, out.file("report.txt")), 0) << testsupport::ReadFile(out.file("report.txt"));
}

// The screens call downward: a window reaches the main page's shared part, the page opens windows.
TEST(LayerCheck, WindowsUseTheSharedPartAndThePageOpensWindows) {
  testsupport::TempDir tree;
  fs::copy(kSource / "src", tree.path() / "src", fs::copy_options::recursive);
  const auto append = [&](const char* file, const char* include) {
    const fs::path path = tree.path() / "src" / file;
    // The file must already end in a newline, or the include would join its last line.
    testsupport::WriteFile(path, testsupport::ReadFile(path) + "#include \"" + include + "\"\n");
  };
  // Both includes are present in one run, so the checker must tell mainpage/shared from
  // mainpage/page: taken as one part, mainpage and windows would include each other.
  append("windows/result/UIGameResultWindow.cpp", "mainpage/shared/UIFxCtrl.h");
  append("mainpage/page/UIMainPage.cpp", "windows/offline/UIOfflineWindow.h");
  EXPECT_EQ(RunCheck(tree.path(), tree.file("report.txt")), 0)
      << testsupport::ReadFile(tree.file("report.txt"));
}

struct Offence {
  const char* name;
  const char* file;     // under src/
  const char* include;  // appended to the file
  const char* reason;   // in the report line
};

class LayerCheckOffence : public ::testing::TestWithParam<Offence> {};

TEST_P(LayerCheckOffence, FailsNamingTheInclude) {
  const Offence& o = GetParam();
  testsupport::TempDir tree;
  fs::copy(kSource / "src", tree.path() / "src", fs::copy_options::recursive);
  const fs::path file = tree.path() / "src" / o.file;
  // Kept without its newline because the same text is searched for in the report.
  const std::string line = std::string("#include \"") + o.include + "\"";
  testsupport::WriteFile(file, testsupport::ReadFile(file) + line + "\n");

  // An uncaught Python exception also exits with 1, so the searches below are what prove the
  // intended refusal.
  ASSERT_EQ(RunCheck(tree.path(), tree.file("report.txt")), 1);
  const std::string report = testsupport::ReadFile(tree.file("report.txt"));
  EXPECT_NE(report.find(std::string("src/") + o.file), std::string::npos) << report;
  EXPECT_NE(report.find(line), std::string::npos) << report;
  EXPECT_NE(report.find(o.reason), std::string::npos) << report;
}

// A cycle row adds one include and relies on the shipped ones for the way back: Rect.h gaining
// Transform.h closes a cycle only while scene's includes lead back to math.
const Offence kOffences[] = {
    {"EngineIncludesTheGame", "engine/core/Log.cpp", "core/Long2.h", "engine may not include core"},
    {"DeviceIncludesTheGame", "device/Haptics.cpp", "data/tables/Files.h", "device may not include data"},
    {"DataIncludesPlatform", "data/player/PlayerMgr.cpp", "platform/PlatformFactory.h",
     "data may not include platform"},
    {"UiIncludesPlatform", "ui/MethodExtension.cpp", "platform/IAAMgr.h", "ui may not include platform"},
    {"GameIncludesApp", "platform/IAAMgr.cpp", "app/GameLauncher.h", "platform may not include app"},
    {"GameIncludesAnEngineInternal", "core/Timer.cpp", "engine/core/detail/ObjectSlots.h",
     "an engine internal"},
    {"AppIncludesTheHarness", "app/GameLauncher.cpp", "engine/testing/EngineHarness.h", "for tests only"},
    {"EngineHeadersFormACycle", "engine/math/Rect.h", "engine/scene/Transform.h", "include cycle"},
    {"DataPartsFormACycle", "data/tables/Files.h", "data/player/Player.h", "include cycle"},
    {"AWindowIncludesTheMainPage", "windows/result/UIGameResultWindow.cpp", "mainpage/page/UIMainPage.h",
     "windows may not include mainpage"},
    {"TheSharedPartIncludesAWindow", "mainpage/shared/UIFxCtrl.cpp", "windows/offline/UIOfflineWindow.h",
     "mainpage/shared may not include windows"},
};

// Row names become test name suffixes, as in FailsNamingTheInclude/EngineIncludesTheGame, so they
// must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Offences, LayerCheckOffence, ::testing::ValuesIn(kOffences),
                         [](const auto& tested) { return tested.param.name; });

}  // namespace
