// The battle's effects on the UI layer: the unlocked cannon's fly-in and the bomb launcher's tap marker.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "app/RegisterAll.h"
#include "battle/fx/UIFxDeckModel.h"
#include "battle/fx/UIFxTouchAimModel.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "ui/UIWindow.h"

namespace {

namespace fs = std::filesystem;

// Plays two UI-layer effects on the shipped assets in a booted engine and checks where they land,
// how long they last and what hides them. Take fetches an effect from the template pool, the case
// hands it its arguments, and the harness clock is then advanced between looks at transform,
// colour and pool state. The order in SetUp matters: the assets are linked and the components
// registered before the harness is made, because the harness loads the boot scene from that root.
class BattleUiEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    std::string pattern = (fs::temp_directory_path() / "quarnfell-uifx-XXXXXX").string();
    root_ = mkdtemp(pattern.data());
    // The root is a real temporary directory holding one link per top-level asset entry. Removing
    // it later deletes the links and leaves the shipped assets alone, since remove_all does not
    // follow symlinks.
    for (const auto& entry : fs::directory_iterator(fs::path(QUARNFELL_SOURCE_DIR) / "assets"))
      fs::create_directory_symlink(entry.path(), root_ / entry.path().filename());
    RegisterGameComponents();
    engine::testing::HarnessOptions options;
    options.assetsRoot = root_.string();
    options.loadBootScene = true;
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    harness->step();
  }
  void TearDown() override {
    // The engine goes down first, while its asset root still exists. The error code keeps a failed
    // removal from throwing.
    harness.reset();
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  template <class T>
  T* Take(std::string_view path) {
    // A missing template and a missing component both come back as null, so callers assert on the
    // result before using it.
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(path);
    return o ? o->getComponent<T>() : nullptr;
  }

  std::unique_ptr<engine::testing::EngineHarness> harness;

 private:
  fs::path root_;
};

TEST_F(BattleUiEffectsTest, TheCannonFlyInEndsOnTheCannonInTheUiCamerasSpace) {
  auto* fx = Take<UIFxDeckModel>("Prefabs/Effect/Fx_UI_Deck");
  ASSERT_NE(fx, nullptr);
  engine::Camera::main()->orthographicSize = 12.f;  // a tall screen's battle camera
  bool landed = false;
  engine::Vector3 landedAt;
  fx->Init({engine::Vector3(1.f, -3.f, 0.f), engine::Vector3(4.f, 2.f, 0.f), engine::Vector3(0.f, 0.f, 90.f),
            std::any(), std::function<void()>([&] {
              // The position is copied inside the callback because the effect is back in the pool
              // by the time the case looks at it.
              landed = true;
              landedAt = fx->transform().position();
            })});
  EXPECT_EQ(fx->transform().parent(), UIController::Instance()->FxRoot());
  EXPECT_NEAR(fx->transform().eulerAngles().z, 90.f, 1e-3f);
  harness->runFor(0.5f);
  EXPECT_FALSE(landed);
  harness->runFor(0.6f);
  EXPECT_TRUE(landed);
  // The target is given in battle space and shrinks by the ratio of the two camera sizes. With a
  // UI camera of size 6, d would be 0.5 and the landing point (2, 1).
  const float d = UIController::Instance()->UICamera()->orthographicSize / 12.f;
  EXPECT_NEAR(landedAt.x, 4.f * d, 1e-4f);
  EXPECT_NEAR(landedAt.y, 2.f * d, 1e-4f);
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&fx->sceneObject()));
}

TEST_F(BattleUiEffectsTest, ASecondTapRestartsTheMarkerAtTheNewPoint) {
  auto* marker = Take<UIFxTouchAimModel>("Prefabs/Effect/FxUI_TouchAim");
  ASSERT_NE(marker, nullptr);
  auto* image = marker->getComponent<engine::Image>();
  marker->InitAnimation({engine::Vector3(540.f, 960.f, 0.f)});
  const float firstAngle = marker->transform().eulerAngles().z;
  EXPECT_NEAR(marker->transform().localPosition().x, 0.f, 1e-3f) << "the screen's middle";
  EXPECT_FLOAT_EQ(image->color().a, 1.f);
  harness->runFor(0.1f);
  EXPECT_GT(marker->transform().localScale().x, 1.f);
  marker->InitAnimation({engine::Vector3(1080.f, 960.f, 0.f)});
  EXPECT_FLOAT_EQ(marker->transform().localScale().x, 1.f) << "the pulse starts again";
  EXPECT_NEAR(marker->transform().localPosition().x, 540.f, 1.f);
  // A new tap also gives the marker a new angle, besides resetting its scale and place.
  EXPECT_NE(marker->transform().eulerAngles().z, firstAngle);
  harness->runFor(0.3f);
  EXPECT_FALSE(marker->IsPulsing());
  EXPECT_FLOAT_EQ(image->color().a, 0.f) << "between taps the marker is invisible";
  EXPECT_FALSE(engine::TemplatePool::shared().isFree(&marker->sceneObject())) << "the launcher keeps it";
}

// The game's time stops under a window, and with it the pulse: the marker would stay over the window.
TEST_F(BattleUiEffectsTest, AWindowOverTheBattleHidesTheMarker) {
  auto* marker = Take<UIFxTouchAimModel>("Prefabs/Effect/FxUI_TouchAim");
  ASSERT_NE(marker, nullptr);
  auto* image = marker->getComponent<engine::Image>();
  marker->InitAnimation({engine::Vector3(540.f, 960.f, 0.f)});
  harness->step();
  // The marker must still be visible here; otherwise the zero alpha below could come from a
  // finished pulse and not from the window.
  ASSERT_GT(image->color().a, 0.f);
  UIController* ui = UIController::Instance();
  ASSERT_TRUE(ui && ui->CurrentPage());
  ASSERT_NE(ui->OpenWindow<UIWindow>(UIPrefabPath::UI_LevelEndWindow), nullptr);
  harness->step();
  EXPECT_FLOAT_EQ(image->color().a, 0.f);
  EXPECT_FALSE(marker->IsPulsing());
}

}  // namespace
