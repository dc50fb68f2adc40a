// The settings window as the main page's settings button opens it, worked as a player works it.
#include <algorithm>
#include <string>

#include "data/tables/BallMgr.h"
#include "engine/audio/AudioListener.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "ui/UIPrefabPath.h"
#include "windows/WindowsFixture.h"
#include "windows/settings/PackRestore.h"
#include "windows/settings/UISettingWindow.h"

namespace {

using windowstest::WindowsFixture;

// Opens the settings window over a started game, works its controls and compares the player's
// data, the shown texts and the audio volume with what was picked. Some tests then restart the
// game, which shows whether a value reached the save and came back. The derived fixture at the end
// opens no window: it sets the purchase flags and the owned level by hand and calls the packs'
// restore directly.
class Settings : public WindowsFixture {
 protected:
  void SetUp() override {
    WindowsFixture::SetUp();
    Start();
  }
  // The half second lets the window settle before it is worked. The result refers to this one
  // window, so a test that restarts the game calls Open again for a new root.
  engine::SceneObject& Open() {
    UISettingWindow* window = ui().OpenWindow<UISettingWindow>(UIPrefabPath::UI_SettingWindow, {}, true);
    h().runFor(0.5f);
    return window->sceneObject();
  }
  // The pick a player makes in the dropdown's list.
  void Pick(engine::SceneObject& root, const char* drop, int option) {
    // Sets the dropdown's value directly instead of tapping an entry; the two frames after it run
    // before the caller checks the outcome.
    Child(root, drop)->getComponent<engine::Dropdown>()->setValue(option);
    h().steps(2);
  }
  // The ranking holds its own copy of the name, so it is checked apart from playerName. With no
  // player row the marker text comes back and the comparison fails with a readable reason.
  std::string OwnBoardName() {
    for (const auto& row : player().starRankingDatas)
      if (row->isPlayer) return row->name;
    return "<no row>";
  }
};

TEST_F(Settings, LanguageFiveShowsKoreanNotGerman) {
  engine::SceneObject& root = Open();
  Pick(root, "Bg/LanguageDrop", 5);
  EXPECT_EQ(player().language, 5);
  EXPECT_EQ(TextOf(root, "Bg/Title"), "설정");
}

TEST_F(Settings, AFlagPastTheBotsRangeSurvivesAReload) {
  engine::SceneObject& root = Open();
  Pick(root, "Bg/CountryDrop", 150);
  EXPECT_EQ(player().country, 150);
  game->restart();
  EXPECT_EQ(player().country, 150);
  engine::SceneObject& again = Open();
  EXPECT_EQ(Child(again, "Bg/CountryDrop")->getComponent<engine::Dropdown>()->value(), 150)
      << "opening the window leaves the flag as it was";
}

TEST_F(Settings, TheNameIsStoredOnEveryEditCutAtSixteenAndSurvivesASave) {
  engine::SceneObject& root = Open();
  auto* field = Child(root, "Bg/NameInput")->getComponent<engine::InputField>();
  // A quote, a backslash, a space and multi-byte characters: the name comes back unchanged only if
  // writing and reading the save agree on all of them.
  const std::string awkward = "a\"b\\c 名字";
  field->setText(awkward);
  EXPECT_EQ(player().playerName, awkward);
  EXPECT_EQ(OwnBoardName(), awkward);
  field->setText("");
  EXPECT_EQ(player().playerName, "") << "an empty name is stored as empty";
  // These characters take three bytes each in UTF-8, so a cut at sixteen bytes would split the
  // sixth one; the limit has to count characters.
  field->setText("名字名字名字名字名字名字名字名字名字名字");
  EXPECT_EQ(player().playerName, "名字名字名字名字名字名字名字名字") << "sixteen characters, whole";
  field->setText(awkward);
  game->restart();
  EXPECT_EQ(player().playerName, awkward);
}

TEST_F(Settings, SoundOffSilencesEverythingAtOnce) {
  engine::SceneObject& root = Open();
  TapOn(root, "Bg/Sound/OffBtn");
  h().steps(2);
  EXPECT_FALSE(player().isVolumePlay);
  EXPECT_EQ(engine::AudioListener::volume(), 0.f);
  TapOn(root, "Bg/Sound/OnBtn");
  h().steps(2);
  EXPECT_TRUE(player().isVolumePlay);
  EXPECT_EQ(engine::AudioListener::volume(), 1.f);
}

TEST_F(Settings, TheEffectsButtonFlipsTheOtherSounds) {
  engine::SceneObject& root = Open();
  // The expected values derive from the state found here, so the test holds whether the effects
  // start on or off.
  const bool before = player().isVolumePlay_Other;
  TapOn(root, "Bg/EffectsBtn");
  h().steps(2);
  EXPECT_EQ(player().isVolumePlay_Other, !before);
  EXPECT_EQ(Child(root, "Bg/EffectsBtn/OnGo")->activeSelf(), !before);
}

TEST_F(Settings, TheRestoreButtonIsHiddenOnEveryOpen) {
  engine::SceneObject& root = Open();
  EXPECT_FALSE(Child(root, "Bg/ResumeBtn")->activeSelf());
}

// ---- the packs' restore

class PackRestore : public Settings {
 protected:
  // A kind missing from the decks reads as 0, matching the 0 that ownedLevel uses for not owned.
  int Level(BallType type) {
    int level = 0;
    player().ballDecks.tryGet(type, level);
    return level;
  }
};

TEST_F(PackRestore, NeverLowersACannonAndTheMaxPackStillRaisesItToTheTop) {
  struct Case {
    const char* name;
    bool noAllAds, gunAll, gunMaxAll;
    int ownedLevel;  // of the laser (kind 3, in every pack); 0: not owned
    int expected;    // -1: the kind's top level
  };
  const Case cases[] = {
      {"all-ads pack, owned at 7", true, false, false, 7, 7},
      {"all-ads pack, not owned", true, false, false, 0, 1},
      {"cannon pack, owned at 7", false, true, false, 7, 7},
      {"max pack, owned at 7", false, true, true, 7, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one player, so every flag is assigned each time and none carries over from
    // the case before.
    player().noAllAds = c.noAllAds;
    player().noAds = c.noAllAds;
    player().gunAll = c.gunAll;
    player().gunMaxAll = c.gunMaxAll;
    // Removing first makes an ownedLevel of 0 a truly absent entry rather than the level left by
    // the previous case.
    player().ballDecks.remove(BallType::laser);
    if (c.ownedLevel > 0) player().ballDecks.set(BallType::laser, c.ownedLevel);
    settings::RecoverShopPackage(engine::Vector3::zero());
    // The top level comes from the table, so the -1 case follows the data; the other cases expect
    // the higher of the owned level and 1.
    const int top = BallMgr::Instance()->GetBallMaxLv(BallType::laser);
    EXPECT_EQ(Level(BallType::laser), c.expected < 0 ? top : c.expected);
  }
}

}  // namespace
