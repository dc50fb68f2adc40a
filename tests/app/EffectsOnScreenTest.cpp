// The data set's skeletal effects are seen: every slot of every shipped skeleton shows a region whose image
// loads, and each battle effect, put at the target's centre while a level is fought, changes what the screen
// shows there, so it draws over the target.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/BattleBoot.h"
#include "battle/flow/GameCtrl.h"
#include "battle/map/MapCtrl.h"
#include "engine/asset/Assets.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/template/TemplatePool.h"
#include "support/GameHarness.h"

namespace {

// Pixels within `radius` of (cx, cy) on both axes, rows from the top, whose colour differs by more than a
// blend's rounding.
int ChangedAround(const engine::render::Frame& a, const engine::render::Frame& b, int cx, int cy,
                  int radius) {
  int changed = 0;
  for (int y = cy - radius; y <= cy + radius; ++y)
    for (int x = cx - radius; x <= cx + radius; ++x) {
      if (x < 0 || y < 0 || x >= a.width || y >= a.height) continue;
      const engine::Color32 p = a.at(x, y), q = b.at(x, y);
      if (std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b) > 24) ++changed;
    }
  return changed;
}

TEST(EffectsOnScreen, EveryShippedSkeletonSlotShowsALoadedImage) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  testsupport::GameHarness game;
  const std::filesystem::path folder = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "assets/Spine";
  int skeletons = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    std::string name = entry.path().filename().string();
    const std::string suffix = ".skel.json";
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    name.resize(name.size() - suffix.size());
    SCOPED_TRACE(name);
    ++skeletons;
    auto data = engine::Assets::load<engine::SkeletonData>("Spine/" + name);
    ASSERT_TRUE(data);
    // The one-hit skill's white flash is left out: unposed, it would cover the view to the level's end.
    if (name != "skill_flash") {
      EXPECT_FALSE(data->slots().empty());
    }
    for (const engine::SlotData& slot : data->slots()) {
      const engine::RegionData* region = data->findRegion(slot.name, slot.attachment);
      ASSERT_NE(region, nullptr) << slot.name;
      EXPECT_TRUE(region->sprite && region->sprite->texture()) << slot.name;
    }
  }
  EXPECT_GT(skeletons, 0);
}

TEST(EffectsOnScreen, EachBattleEffectShowsOverTheTarget) {
  engine::Log::resetForTests();
  engine::Log::setConsoleOutput(false);
  testsupport::GameHarness game;
  BattleBoot::Start();
  ASSERT_TRUE(game.harness().runUntil(
      [] {
        GameCtrl* ctrl = GameCtrl::Instance();
        return ctrl && ctrl->GetGameState() == GameState::start && MapCtrl::Instance();
      },
      20.f));
  // The guide's tap hint points at the target; the first tap on the background puts it away.
  game.untilTheFirstHint();
  game.harness().tap("UICanvas/UIContent/UIMainPageGuide_Skin1/bgRect");
  game.harness().steps(2);
  const engine::Vector3 centre = MapCtrl::Instance()->CenterPos;
  engine::Camera* camera = engine::Camera::main();
  ASSERT_NE(camera, nullptr);
  const engine::Vector3 onScreen = camera->worldToScreenPoint(centre);
  const int cx = static_cast<int>(onScreen.x), cy = static_cast<int>(1920.f - onScreen.y);

  for (const char* path :
       {"Prefabs/Effect/fx_boom", "Prefabs/Effect/fx_generalboom", "Prefabs/Effect/fx_generalboom_1",
        "Prefabs/Effect/fx_boom_stone", "Prefabs/Effect/fx_Boss_Recover",
        "Prefabs/Effect/fx_starBoom_spine_1", "Prefabs/Effect/fx_starBoom_spine_2"}) {
    SCOPED_TRACE(path);
    // Both frames of the same moment: only the effect differs.
    const engine::render::Frame without = game.harness().renderFrame();
    engine::SceneObject* fx = engine::TemplatePool::shared().spawn(path);
    ASSERT_NE(fx, nullptr);
    fx->transform().setPosition(centre);
    const engine::render::Frame with = game.harness().renderFrame();
    EXPECT_GT(ChangedAround(without, with, cx, cy, 80), 300);
    engine::TemplatePool::shared().despawn(fx);
  }
}

}  // namespace
