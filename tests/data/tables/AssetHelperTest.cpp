// Sprite loaders by folder and the pooled upgrade effect.
#include "data/tables/AssetHelper.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/LogUtility.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/TemplatePool.h"
#include "engine/testing/EngineHarness.h"

namespace {

using engine::Log;
using engine::LogLevel;

// Matches recorded error entries alone, so the same text logged at a lower level does not count.
bool Logged(const std::string& text) {
  return Log::contains(text, LogLevel::Error);
}

class AssetHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static state is reset before the harness exists, so a pool or log filled by an earlier test
    // cannot reach this one.
    engine::StaticReset::runAll();
    Log::resetForTests();
    Log::setConsoleOutput(false);
    Foundation::LogUtility::ResetForTests();
    std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-helper-XXXXXX").string();
    // mkdtemp writes the directory name over the six X in place, so the pattern must be a writable
    // string. Each test gets an assets folder of its own.
    root_ = mkdtemp(pattern.data());
    engine::testing::HarnessOptions options;
    options.assetsRoot = root_;
    harness_ = std::make_unique<engine::testing::EngineHarness>(options);
  }
  void TearDown() override {
    // The harness goes first, while the statics and the assets folder are still there; the folder
    // is deleted last.
    harness_.reset();
    engine::StaticReset::runAll();
    // With an error code, remove_all reports a failure instead of throwing, so a leftover folder
    // does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

  void Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    const std::filesystem::path file = std::filesystem::path(root_) / relative;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  void WriteImage(const std::string& path) const {
    // The image is 2 by 2, so a sprite of width 2 shows that this file was the one loaded.
    Write(path + ".png", engine::Texture2D(2, 2).encodeToPNG());
  }
  void WriteTemplate(const std::string& path) const {
    // A bare root object: it can be spawned but has no particle system, which one test uses
    // directly and PoolEffectLasting makes up for.
    const std::string text = R"({"root": {"name": "fx"}})";
    Write(path + ".template.json", std::vector<uint8_t>(text.begin(), text.end()));
  }

  // An effect template whose pooled instance carries a particle system playing `seconds`.
  engine::ParticleSystem* PoolEffectLasting(const std::string& path, float seconds) {
    WriteTemplate(path);
    auto& pool = engine::TemplatePool::shared();
    // The component is added to a spawned instance, not to the template. Returning that instance
    // to the pool makes the next spawn of this path hand out the prepared object.
    engine::SceneObject* effect = pool.spawn(path);
    auto* particles = effect->addComponent<engine::ParticleSystem>();
    // No loop and no start delay, so that the playing time follows from the given seconds alone.
    particles->main.loop = false;
    particles->main.startDelayMultiplier = 0.f;
    particles->main.duration = seconds;
    particles->main.startLifetimeMultiplier = seconds;
    // Values other than the defaults, so the test can see that playing sets the position back to
    // zero and the scale to one.
    effect->transform().setLocalPosition({3, 4, 0});
    effect->transform().setLocalScale({2, 2, 2});
    // This is a counted despawn; the test that reads the pool's counts expects this one and no
    // other.
    pool.despawn(effect);
    return particles;
  }

  std::string root_;
  std::unique_ptr<engine::testing::EngineHarness> harness_;
};

TEST_F(AssetHelperTest, SpritesLoadFromTheirFoldersAndMissesLogTheName) {
  struct Case {
    std::function<AssetHelper::SpritePtr()> load;
    std::string path;
    std::string missLog;
  };
  // Each case pairs a loader with the file it must read and the name it logs on a miss. The
  // numbered ones build the name: GetCountry(10) reads country10 in Textures/country.
  const std::vector<Case> cases = {
      {[] { return AssetHelper::GetSkinIconByIcon("icon_energy"); }, "Textures/SkinWindow/icon_energy",
       "icon_energy"},
      {[] { return AssetHelper::GetActivityItemBg("bg1"); }, "Textures/ActivityItemBg/bg1", "bg1"},
      {[] { return AssetHelper::GetTaskRewardTypeIcon("Money"); }, "Textures/TaskReward/Money", "Money"},
      {[] { return AssetHelper::GetPowerPic("interval"); }, "Textures/Power/interval", "interval"},
      {[] { return AssetHelper::GetBatteryPic("deck1"); }, "Textures/Decks/deck1", "deck1"},
      {[] { return AssetHelper::GetCoinTypePic("diamond"); }, "Textures/coins/diamond", "diamond"},
      {[] { return AssetHelper::GetSkillIcon("skill2"); }, "Textures/skillIcon/skill2", "skill2"},
      {[] { return AssetHelper::GetPropIcon("icon_missile"); }, "Textures/propIcon/icon_missile",
       "icon_missile"},
      {[] { return AssetHelper::GetShopIcon("pack"); }, "Textures/shopIcon/pack", "pack"},
      {[] { return AssetHelper::GetMinCiMedalPic(3); }, "Textures/minCimedals/minCimedal3", "minCimedal3"},
      {[] { return AssetHelper::GetCountry(10); }, "Textures/country/country10", "country10"},
  };
  for (const Case& c : cases) {
    // Cleared for each case, so a miss logged by an earlier one cannot satisfy the check.
    Log::clearRecorded();
    EXPECT_EQ(c.load(), nullptr) << c.path;
    EXPECT_TRUE(Logged("====sprite==null== " + c.missLog)) << c.path;
    // The first call ran before the file existed. Loading again after writing it must succeed, so
    // a miss may not be remembered.
    WriteImage(c.path);
    auto sprite = c.load();
    ASSERT_NE(sprite, nullptr) << c.path;
    EXPECT_EQ(sprite->texture()->width(), 2) << c.path;
  }
}

TEST_F(AssetHelperTest, SpriteNamesCannotLeaveTheirFolder) {
  // The image lies in the assets root. From Textures/shopIcon, "../../secret" would lead exactly
  // there, so the null comes from refusing the name and not from a missing file.
  WriteImage("secret");
  EXPECT_EQ(AssetHelper::GetShopIcon("../../secret"), nullptr);
  EXPECT_TRUE(Logged("====sprite==null== ../../secret"));
}

TEST_F(AssetHelperTest, UpgradeEffectPlaysUnderTheParentAndReturnsToThePoolWhenDone) {
  auto* pooled = PoolEffectLasting("Prefabs/Effect/fx_upgrade", 0.5f);
  engine::SceneObject* parent = engine::SceneObject::create("row");
  auto* particles = AssetHelper::PlayUpgradeEffect("Prefabs/Effect/fx_upgrade", &parent->transform());
  // Getting the same pointer back proves that the pooled instance was reused and no second one
  // made.
  ASSERT_EQ(particles, pooled);
  engine::SceneObject& effect = particles->sceneObject();
  EXPECT_EQ(effect.transform().parent(), &parent->transform());
  EXPECT_EQ(effect.transform().localPosition(), engine::Vector3::zero());
  EXPECT_EQ(effect.transform().localScale(), engine::Vector3::one());
  EXPECT_TRUE(particles->isPlaying());

  auto& pool = engine::TemplatePool::shared();
  // At 0.4 s the 0.5 s effect is still playing and must not be free. The further 0.2 s brings the
  // total to 0.6 s, past its end.
  harness_->runFor(0.4f);
  EXPECT_FALSE(pool.isFree(&effect));
  harness_->runFor(0.2f);
  EXPECT_TRUE(pool.isFree(&effect));
}

TEST_F(AssetHelperTest, AnEffectShorterThanAFrameReturnsOnTheNextTimerCheck) {
  // At 0.001 s the effect is over before the next frame, so a single step has to be enough to
  // return it.
  PoolEffectLasting("Prefabs/Effect/fx_upgrade", 0.001f);
  auto* particles = AssetHelper::PlayUpgradeEffect("Prefabs/Effect/fx_upgrade", nullptr);
  ASSERT_NE(particles, nullptr);
  harness_->step();
  EXPECT_TRUE(engine::TemplatePool::shared().isFree(&particles->sceneObject()));
}

TEST_F(AssetHelperTest, AnEffectDestroyedWhilePlayingIsNotTouchedLater) {
  PoolEffectLasting("Prefabs/Effect/fx_upgrade", 0.5f);
  auto* particles = AssetHelper::PlayUpgradeEffect("Prefabs/Effect/fx_upgrade", nullptr);
  ASSERT_NE(particles, nullptr);
  engine::Object::destroy(&particles->sceneObject());
  // Runs for twice the effect's length, so a pending return would have come due and raised the
  // despawn count.
  harness_->runFor(1.f);
  EXPECT_EQ(engine::TemplatePool::shared().counts().despawns, 1) << "only the set-up's own return";
}

TEST_F(AssetHelperTest, EffectsWithoutTemplateOrParticlesGiveNull) {
  EXPECT_EQ(AssetHelper::PlayUpgradeEffect("Prefabs/Effect/none", nullptr), nullptr);
  // A missing template gives null before particles are looked for, so the particle error must not
  // appear. The plain template below does spawn and then logs it.
  EXPECT_FALSE(Logged("====ParticleSystem==null=="));

  WriteTemplate("Prefabs/Effect/plain");
  EXPECT_EQ(AssetHelper::PlayUpgradeEffect("Prefabs/Effect/plain", nullptr), nullptr);
  EXPECT_TRUE(Logged("====ParticleSystem==null== Prefabs/Effect/plain"));
  EXPECT_EQ(engine::TemplatePool::shared().freeCount("Prefabs/Effect/plain"), 0) << "kept out of the pool";
}

}  // namespace
