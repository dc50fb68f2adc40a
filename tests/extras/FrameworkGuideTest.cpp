// The text-file highlight guide walked by taps over the framework's UI root.
#include <gtest/gtest.h>

#include <string>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/save/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "extras/FileHelper.h"
#include "extras/GUIHelper.h"
#include "extras/GuideController.h"
#include "support/RunProgram.h"

namespace {

using UIFramework::GuideController;

// Prefix for harness lookups. It ends in a slash, so path() can append to it directly.
const char* const kRoot = "UGUIRoot/Canvas/";

// SetUp puts a full-size "guide" object with two buttons under the framework's UI root. The second
// step's control, btn2, is left out here and is added by the walking test while the guide is
// already waiting for it.
class FrameworkGuideTest : public extras_test::EngineTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
    return o;
  }
  // The base SetUp goes first because everything after it works on the scene. If the root is null,
  // the fatal assertion leaves SetUp and the test body is not run.
  void SetUp() override {
    EngineTest::SetUp();
    root = PelkFramework::GUIHelper::GetUIRootObj();
    ASSERT_NE(root, nullptr);
    guide = engine::SceneObject::create("guide", &root->transform(), true);
    stretch(guide);
    button("a/btn1", {-300.f, 0.f});
    button("c/btn3", {300.f, 0.f});
  }
  // Anchors on opposite corners with a zero size delta give a rectangle exactly as large as its
  // parent, so nested parents do not shrink the area their buttons are placed in.
  static void stretch(engine::SceneObject* o) {
    o->rectTransform()->setAnchorMin({0.f, 0.f});
    o->rectTransform()->setAnchorMax({1.f, 1.f});
    o->rectTransform()->setSizeDelta({0.f, 0.f});
  }
  // A button at path under "guide", its parents made as needed.
  engine::SceneObject* button(const std::string& path, engine::Vector2 at) {
    engine::SceneObject* parent = guide;
    size_t start = 0;
    // For "a/btn1" the slash is at 1, so "a" is found or made and start becomes 2; the rest,
    // "btn1", is the button. A path without a slash, such as "btn2", skips the loop and lands
    // directly under guide.
    for (size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', start)) {
      const std::string name = path.substr(start, slash - start);
      engine::Transform* found = parent->transform().find(name);
      parent = found ? &found->sceneObject() : engine::SceneObject::create(name, &parent->transform(), true);
      stretch(parent);
      start = slash + 1;
    }
    engine::SceneObject* made = engine::SceneObject::create(path.substr(start), &parent->transform(), true);
    made->rectTransform()->setAnchoredPosition(at);
    // At this size the buttons at x -300 and 300 span -400 to -200 and 200 to 400, and btn2 at y
    // 300 starts at y 240. None overlap, so each tap can reach only the intended one.
    made->rectTransform()->setSizeDelta({200.f, 120.f});
    made->addComponent<engine::Image>();
    made->addComponent<engine::Button>();
    return made;
  }
  static std::string path(const std::string& rest) { return std::string(kRoot) + "guide/" + rest; }
  bool highlighted(const std::string& rest) {
    engine::SceneObject* o = harness->find(path(rest));
    engine::Canvas* canvas = o ? o->getComponent<engine::Canvas>() : nullptr;
    // A canvas already marked for destruction can still be returned by getComponent, so it must
    // not count as a highlight. A missing object or canvas gives false too.
    return canvas && !canvas->destroyRequested() &&
           canvas->sortingOrder() == GuideController::kHighlightOrder;
  }

  engine::SceneObject* root = nullptr;
  engine::SceneObject* guide = nullptr;
};

TEST_F(FrameworkGuideTest, ThreeStepsAreWalkedByTapsAndTheLastRemovesTheMask) {
  GuideController::Instance()->Init(&root->transform(), 42, true);  // the main guide: file and mask 0
  ASSERT_EQ(GuideController::Instance()->Steps().size(), 3u);       // the empty line is skipped
  EXPECT_EQ(GuideController::Instance()->Steps()[1].speak, "再点这里");
  ASSERT_NE(GuideController::Instance()->Mask(), nullptr);

  harness->runFor(0.4f);
  EXPECT_TRUE(highlighted("a/btn1"));
  harness->tap(path("a/btn1"));
  // The highlight has to be gone as soon as the tap returns, without running further time.
  EXPECT_FALSE(highlighted("a/btn1"));

  // Step two's control did not exist when the file was read: the wait finds it when it appears.
  harness->runFor(1.f);
  EXPECT_TRUE(engine::Log::contains("wait", engine::LogLevel::Info));
  button("btn2", {0.f, 300.f});
  // This leaves the waiting guide time to look for the control again; it does not react at the
  // moment the button is made.
  harness->runFor(0.7f);
  EXPECT_TRUE(highlighted("btn2"));

  // A tap on an earlier step's control does not advance the guide.
  harness->tap(path("a/btn1"));
  // The index is one ahead of the step on show: btn2 belongs to Steps()[1] while NowIndex reads 2.
  // A tap that wrongly advanced the guide would change it.
  EXPECT_EQ(GuideController::Instance()->NowIndex(), 2);
  harness->tap(path("btn2"));
  harness->runFor(0.4f);
  EXPECT_TRUE(highlighted("c/btn3"));
  harness->tap(path("c/btn3"));
  // The mask is checked one frame after the last tap.
  harness->step();
  EXPECT_EQ(GuideController::Instance()->Mask(), nullptr);
}

TEST_F(FrameworkGuideTest, ANonMainGuideReadsItsOwnFileAndMask) {
  // With the main flag off, the id picks both names, Guide7 and MakeUI_7. Neither exists, and each
  // gives its own warning, leaving an empty step list instead of a failure.
  GuideController::Instance()->Init(&root->transform(), 7, false);
  EXPECT_TRUE(engine::Log::contains("引导文件GuideFile/Guide7不存在", engine::LogLevel::Warning));
  EXPECT_TRUE(engine::Log::contains("引导遮罩UI/MakeGuide/MakeUI_7不存在", engine::LogLevel::Warning));
  EXPECT_TRUE(GuideController::Instance()->Steps().empty());
}

TEST_F(FrameworkGuideTest, TheFirstAnalyticsCallStoresOneAndLaterCallsChangeNothing) {
  GuideController::GuideAnalytics("guide_42");
  EXPECT_EQ(engine::Prefs::getString("guide_42"), "1");
  // A value other than "1" is stored in between, so a second write by GuideAnalytics would be
  // visible.
  engine::Prefs::setString("guide_42", "done");
  GuideController::GuideAnalytics("guide_42");
  EXPECT_EQ(engine::Prefs::getString("guide_42"), "done");
}

// A guide file of its own, in a throwaway assets folder.
class FrameworkGuideFileTest : public extras_test::EngineTest {
 protected:
  // The files are written while the options are being built, so they are in place before the
  // harness is given the folder as its assets root.
  engine::testing::HarnessOptions options() const override {
    using PelkFramework::Foundation::FileHelper;
    // The lines hold one, no, four and two separators, so the last two are kept. The first three
    // end in \r\n and the last has no line end, which covers both ways a line can finish.
    const std::string guide = "onlyone@field\r\nnofields\r\nbtn@text@name@ignored@too\r\nlast@x@y";
    FileHelper::WriteBytes(
        assets.file("GuideFile/Guide3.txt").string(),
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(guide.data()), guide.size()));
    // A bare mask template under the id 3, so that Init finds a mask as well as a guide file.
    FileHelper::WriteString(assets.file("UI/MakeGuide/MakeUI_3.template.json").string(),
                            R"({"format": 1, "root": {"name": "MakeUI_3", "rect": {}}})");
    engine::testing::HarnessOptions o;
    o.assetsRoot = assets.path().string();
    return o;
  }
  testsupport::TempDir assets;
};

TEST_F(FrameworkGuideFileTest, LinesWithoutTwoSeparatorsAreSkippedWithAWarning) {
  engine::SceneObject* root = engine::SceneObject::create("Root", nullptr, true);
  GuideController::Instance()->Init(&root->transform(), 3, false);
  const auto& steps = GuideController::Instance()->Steps();
  // Fields are path, spoken text and name, in that order: "btn@text@name" gives btn, text and
  // name, and "last@x@y" gives the speak value x checked below.
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_EQ(steps[0].hierarchyPath, "btn");
  EXPECT_EQ(steps[0].name, "name");  // further fields are ignored
  EXPECT_EQ(steps[1].speak, "x");
  EXPECT_TRUE(engine::Log::contains("onlyone@field", engine::LogLevel::Warning));
  EXPECT_TRUE(engine::Log::contains("nofields", engine::LogLevel::Warning));
  // Neither step's control exists: the guide waits, polling, without a crash.
  harness->runFor(1.f);
  // After a second of polling the index still stands for the first of the two steps; a missing
  // control holds the guide and is not skipped.
  EXPECT_EQ(GuideController::Instance()->NowIndex(), 1);
  EXPECT_NE(GuideController::Instance()->Mask(), nullptr);
}

}  // namespace
