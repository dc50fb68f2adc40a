// The program's start-up on the shipped assets, through the same boot as the program: a new player on the
// first boot, saved at quit and read back on the next one; every hook connected before the load; and an ad
// shown through the platform the program has.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "app/UnsetHooks.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/save/SaveFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/time/Time.h"
#include "platform/IAAMgr.h"
#include "platform/VideoLoadItem.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameHarness;
using testsupport::GameHarnessOptions;

class BootTest : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  // A boot on a fresh engine whose data folder starts with the save kept from the last run.
  PlayerMgr& Boot(GameHarnessOptions options = {}) {
    game.reset();  // one engine at a time
    if (fs::exists(kept.file("player.esl"))) options.save = kept.file("player.esl");
    game = std::make_unique<GameHarness>(std::move(options));
    game->harness().steps(3);
    return game->players();
  }
  // Quits the running engine and keeps its save for the next boot.
  void Quit() {
    game->quit();
    ASSERT_TRUE(fs::exists(game->savePath()));
    fs::copy_file(game->savePath(), kept.file("player.esl"), fs::copy_options::overwrite_existing);
  }
  engine::SaveFile::Json SavedPlayer() const {
    engine::SaveFile save(kept.file("player.esl"), PlayerMgr::SaveSettings());
    EXPECT_EQ(save.status(), engine::SaveStatus::Ok);
    return *save.load(PlayerMgr::kKey);
  }
  GameHarnessOptions WithDouble() {
    GameHarnessOptions options;
    java = std::make_shared<device::GamePlayerDouble>();
    options.platform = java;
    return options;
  }

  testsupport::TempDir kept;
  std::unique_ptr<GameHarness> game;
  std::shared_ptr<device::GamePlayerDouble> java;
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

// The boss notices, which only a watcher sets, are the only hooks left in every bag, each named once in
// the log.
TEST_F(BootTest, LeavesOnlyTheHooksOfServicesStillToComeAndNamesEachOnce) {
  PlayerMgr& players = Boot();
  const std::vector<std::string> expected = {
      "BossSkillNotices.levelSkillsInit", "BossSkillNotices.skillBuilt",    "BossSkillNotices.partAnswered",
      "BossSkillNotices.shotDown",        "BossSkillNotices.stoneBroken",   "BossSkillNotices.bombExploded",
      "BossSkillNotices.blockErased",     "BossSkillNotices.patchRecovered"};
  EXPECT_EQ(UnsetHooks(players), expected);
  for (const std::string& hook : expected) {
    const auto entries = engine::Log::recorded();
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(),
                            [&](const engine::LogEntry& e) {
                              return e.text.find("start-up: the hook " + hook + " is not connected") !=
                                     std::string::npos;
                            }),
              1)
        << hook;
  }
}

// Two subsystems registering one name would leave templates naming it with the other's type.
TEST_F(BootTest, EveryComponentTypeIsRegisteredUnderANameOfItsOwn) {
  engine::ComponentRegistry registry;
  engine::registerEngineComponents(registry);
  RegisterAll(registry);
  EXPECT_FALSE(engine::Log::contains("registered again", engine::LogLevel::Warning));
}

TEST_F(BootTest, ANewPlayersLanguageFollowsTheDevice) {
  struct Case {
    engine::SystemLanguage device;
    int index;
  };
  for (const Case& c :
       {Case{engine::SystemLanguage::German, 6}, Case{engine::SystemLanguage::Japanese, 4},
        Case{engine::SystemLanguage::ChineseTraditional, 2}, Case{engine::SystemLanguage::Thai, 3}}) {
    GameHarnessOptions options;
    options.engine.language = c.device;
    GameHarness run(std::move(options));
    ASSERT_TRUE(run.players().IsNewPlayer());
    EXPECT_EQ(run.players().player().language, c.index) << static_cast<int>(c.device);
  }
}

TEST_F(BootTest, AReturningPlayersSavedLanguageIsApplied) {
  GameHarnessOptions thai;
  thai.engine.language = engine::SystemLanguage::Thai;
  PlayerMgr& first = Boot(thai);
  EXPECT_EQ(LanguageCtrl::Instance()->GetLanguage(), Language::Thai)
      << "a new player sees the device's language";
  first.OnPlayerLanguageChanged(5);
  EXPECT_EQ(LanguageCtrl::Instance()->GetLanguage(), Language::Korean);
  Quit();

  PlayerMgr& second = Boot(thai);
  EXPECT_EQ(second.player().language, 5);
  EXPECT_EQ(LanguageCtrl::Instance()->GetLanguage(), Language::Korean);
}

TEST_F(BootTest, BuildsTheCanvasWithItsRoots) {
  Boot();
  UIController* ui = UIController::getInstance();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->sceneObject().name(), "UICanvas");
  for (engine::Transform* root :
       {ui->UIContent(), ui->GameRoot(), ui->BlockerRoot(), ui->FxRoot(), ui->UISceenRoot(), ui->UITopRoot()})
    EXPECT_NE(root, nullptr);
  EXPECT_NE(ui->UICamera(), nullptr) << "the boot scene's UI camera";
  EXPECT_NE(ui->CurrentPage(), nullptr) << "the first screen";
}

TEST_F(BootTest, AReturningPlayerWhoRemovedAllAdsHasTheOpenAdClosedAtLoad) {
  PlayerMgr& first = Boot(WithDouble());
  EXPECT_TRUE(java->callsTo("CloseOpenAd").empty());  // nothing bought yet
  first.SetIAPNoAllAd();
  Quit();

  Boot(WithDouble());
  EXPECT_EQ(java->callsTo("CloseOpenAd").size(), 1u);
}

TEST_F(BootTest, ARemoveAllAdsPurchaseClosesTheOpenAdAndReleasesTheVideoButtons) {
  GameHarnessOptions options = WithDouble();
  java->rewardLoaded = false;
  PlayerMgr& players = Boot(std::move(options));
  auto* sign = engine::SceneObject::create("loading")->addComponent<VideoLoadItem>();
  ASSERT_FALSE(sign->IsLoad());
  players.SetIAPNoAllAd();
  EXPECT_EQ(java->callsTo("CloseOpenAd").size(), 1u);
  EXPECT_TRUE(sign->IsLoad());
  EXPECT_FALSE(sign->sceneObject().activeSelf());
}

// As a player of the shipped program would see it: the desktop platform answers the ad half a second
// later through the bridge object the program placed.
TEST_F(BootTest, ARewardedAdThroughTheDesktopPlatformPaysOnceAndGivesTimeAndSoundBack) {
  PlayerMgr& players = Boot();
  const Foundation::Long2 before = players.player().diamond;
  int results = 0;
  std::optional<bool> watched;
  IAAMgr::Instance()->ShowRewardedVideo("boot-test", [&](bool ok) {
    ++results;
    watched = ok;
    if (ok) players.AddDiamond(Foundation::Long2(5));
  });
  EXPECT_EQ(engine::Time::timeScale(), 0.f);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);

  game->harness().runFor(2.f);
  EXPECT_EQ(results, 1);
  EXPECT_EQ(watched, std::optional<bool>(true));
  EXPECT_EQ(players.player().diamond, before + Foundation::Long2(5));
  EXPECT_EQ(engine::Time::timeScale(), 1.f);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
  EXPECT_FALSE(engine::Log::contains("dropped", engine::LogLevel::Warning));
}

}  // namespace
