// The headless start-up on the shipped assets: a new player on the first boot, saved at quit and read back
// on the next one, with the saved effect switch applied to the audio service.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "app/GameBoot.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/testing/EngineHarness.h"
#include "support/RunProgram.h"

namespace {

namespace fs = std::filesystem;

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override { engine::Log::resetForTests(); }

  // A boot on a fresh engine whose data folder starts with the save kept from the last run.
  PlayerMgr& Boot() {
    engine::testing::HarnessOptions options;
    options.assetsRoot = (fs::path(QUARNFELL_SOURCE_DIR) / "assets").string();
    harness.reset();  // one engine at a time
    harness = std::make_unique<engine::testing::EngineHarness>(options);
    if (fs::exists(kept.file("player.esl")))
      fs::copy_file(kept.file("player.esl"), SavePath(), fs::copy_options::overwrite_existing);
    GameBoot::Run(harness->engine());
    harness->steps(3);
    PlayerMgr* players = PlayerMgr::Instance();
    EXPECT_NE(players, nullptr);
    return *players;
  }
  // Quits the running engine and keeps its save for the next boot.
  void Quit() {
    harness->engine().teardown();
    ASSERT_TRUE(fs::exists(SavePath()));
    fs::copy_file(SavePath(), kept.file("player.esl"), fs::copy_options::overwrite_existing);
  }
  fs::path SavePath() const { return fs::path(harness->dataPath()) / PlayerMgr::kFileName; }
  engine::SaveFile::Json SavedPlayer() const {
    engine::SaveFile save(kept.file("player.esl"), PlayerMgr::SaveSettings());
    EXPECT_EQ(save.status(), engine::SaveStatus::Ok);
    return *save.load(PlayerMgr::kKey);
  }

  testsupport::TempDir kept;
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(BootTest, CreatesThePlayerSavesItAtQuitAndReadsItBack) {
  PlayerMgr& first = Boot();
  ASSERT_TRUE(first.IsNewPlayer());
  EXPECT_FALSE(first.player().allBallDecks.empty());  // built from the real cannon table
  first.player().pveLv = 7;
  Quit();
  EXPECT_EQ(SavedPlayer()["isFirstGame"], false);
  EXPECT_EQ(SavedPlayer()["pveLv"], 7);
  const auto firstLogin = SavedPlayer()["firstLoginTime"];

  PlayerMgr& second = Boot();
  EXPECT_FALSE(second.IsNewPlayer());
  EXPECT_EQ(second.player().pveLv, 7);
  EXPECT_EQ(SavedPlayer()["firstLoginTime"], firstLogin);
  Quit();
}

TEST_F(BootTest, AppliesTheSavedEffectSwitchAtBoot) {
  for (bool effectsOn : {false, true}) {
    PlayerMgr& players = Boot();
    players.player().isVolumePlay_Other = effectsOn;
    Quit();

    Boot();
    auto* single = PelkFramework::AudioCtrl::Instance()->singleAudio();
    ASSERT_NE(single, nullptr);
    EXPECT_EQ(single->mute(), !effectsOn) << "saved effects " << effectsOn;
    Quit();
  }
}

}  // namespace
