// The skill upgrade cells by taps: a list row per normal skill of the player and the fixed cell. A tap
// pays the level's price and raises the level, a short wallet opens the go-to-shop prompt, and locked and
// top-level skills show their markers and take no payment.
#include "core/Long2.h"
#include "mainpage/rows/UISkillUpPanelSkillItem.h"
#include "mainpage/skillbar/SkillBarHostFixture.h"

namespace skillbartest {
namespace {

using State = SkillUseState;

class SkillUpRowsTest : public SkillBarHostFixture {
 protected:
  // The list's rows are clones with one name: each is found through the list.
  static engine::SceneObject* Part(int row, const std::string& path) {
    ScrollRectEx* list = Find(kUpList)->getComponent<ScrollRectEx>();
    // The row is looked up anew on each call. A hidden child is found as well, which is what lets
    // ShownIn answer false for it.
    engine::Transform& t = list->Items().at(static_cast<size_t>(row))->transform();
    engine::Transform* child = t.find(path);
    return child ? &child->sceneObject() : nullptr;
  }
  static std::string TextOf(int row, const std::string& path) {
    return Part(row, path)->getComponent<engine::Text>()->text();
  }
  // Asks for the whole hierarchy, so a part that is active itself but lies under a hidden parent
  // counts as not shown.
  static bool ShownIn(int row, const std::string& path) { return Part(row, path)->activeInHierarchy(); }
  static std::string TextOf(const std::string& path) {
    return Find(path)->getComponent<engine::Text>()->text();
  }
  // Taps the object and not a path, since a path can't tell the equally named rows apart.
  void TapUpgrade(int row) { TapObject(Part(row, "UpBtn")); }
  void SetMoney(int amount) { player().money = Foundation::Long2(amount); }
};

TEST_F(SkillUpRowsTest, EachRowShowsItsSkillAsItsStateAllows) {
  // The order here must match the cases below, because row i is compared with case i.
  SetSkills({Skill(SkillType::split, State::None, 2), Skill(SkillType::cluster, State::Lock, 0),
             Skill(SkillType::through, State::None, 5), Skill(SkillType::laserStar, State::None, 0)},
            {}, {});
  ShowUpgradeList(4);
  struct Case {
    const char* name;
    const char* level;
    bool price, cooldown, max, lock;
    const char* cooldownText;
    const char* priceText;
  };
  // The cooldown text gives the present level's value and then the next one's. Split at level 2
  // reads 18s → 17s, while a level 0 skill reads as level 1 and its next level is 1 too, hence 19s
  // → 19s. At the top there is no next value, so one number stands alone.
  const Case cases[] = {
      {"split at level 2", "Lv.2", true, true, false, false, "Cooldown 18s → 17s", "8K"},
      {"cluster locked", "Lv.0", false, false, false, true, "", ""},
      {"through at the top", "Lv.5", false, true, true, false, "Cooldown 15s", ""},
      {"laser star at level 0 reads level 1", "Lv.0", true, true, false, false, "Cooldown 19s → 19s", "4K"},
  };
  for (int i = 0; i < 4; ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextOf(i, "lvText"), c.level);
    EXPECT_EQ(ShownIn(i, "UpBtn/costText"), c.price);
    EXPECT_EQ(ShownIn(i, "cdText"), c.cooldown);
    EXPECT_EQ(ShownIn(i, "UpBtn/MaxGo"), c.max);
    EXPECT_EQ(ShownIn(i, "lockGo"), c.lock);
    // The texts are compared only where the part is shown; for hidden parts the table's entries
    // are mere fillers.
    if (c.cooldown) {
      EXPECT_EQ(TextOf(i, "cdText"), c.cooldownText);
    }
    if (c.price) {
      EXPECT_EQ(TextOf(i, "UpBtn/costText"), c.priceText);
    }
  }
}

TEST_F(SkillUpRowsTest, ATapPaysTheLevelsPriceAndATopOrLockedSkillTakesNothing) {
  SetSkills({Skill(SkillType::split, State::None, 1), Skill(SkillType::cluster, State::Lock, 0),
             Skill(SkillType::through, State::None, 5)},
            {}, {});
  ShowUpgradeList(3);
  // 10000 covers the step from level 1 to 2 at 4000 but not the following one: the 6000 left are
  // short of 8000, which the last tap relies on.
  SetMoney(10000);
  // Listening starts before the first tap, so the count covers every upgrade of the test.
  Heard upgrades(EnumEventType::Event_MainPage_UpgradeSkill);

  TapUpgrade(0);
  EXPECT_EQ(player().skills[0]->lv, 2);
  EXPECT_EQ(player().money, Foundation::Long2(6000));
  EXPECT_EQ(upgrades.kinds, std::vector<SkillType>{SkillType::split});
  EXPECT_EQ(TextOf(0, "lvText"), "Lv.2");
  EXPECT_EQ(TextOf(0, "UpBtn/costText"), "8K") << "the next level's price";

  TapUpgrade(1);
  TapUpgrade(2);
  EXPECT_EQ(player().money, Foundation::Long2(6000));
  EXPECT_EQ(player().skills[1]->lv, 0);
  EXPECT_EQ(player().skills[2]->lv, 5);
  EXPECT_EQ(upgrades.count, 1);
  // This has to be checked before the next tap, which does open the prompt.
  EXPECT_EQ(engine::SceneObject::find("UIGotoShopPopup"), nullptr) << "no prompt for either";

  TapUpgrade(0);
  EXPECT_EQ(player().skills[0]->lv, 2) << "8000 is more than the wallet holds";
  EXPECT_EQ(player().money, Foundation::Long2(6000));
  EXPECT_NE(engine::SceneObject::find("UIGotoShopPopup"), nullptr) << "the go-to-shop prompt";
}

TEST_F(SkillUpRowsTest, TheFixedCellUpgradesToTheTopAndThenShowsItsMarker) {
  SetSkills({Skill(SkillType::split, State::None, 3)}, {}, {});
  auto* cell = Find(kCell)->getComponent<UISkillUpPanelSkillItem>();
  cell->InitData(player().skills[0]);  // what a layout that holds the cell does
  Step();
  // The two steps to the top cost 16000 and 32000, so 52000 remain and the third tap can't fail
  // for lack of money: only the top level stops it.
  SetMoney(100000);
  EXPECT_EQ(TextOf(std::string(kCell) + "/costText"), "16K");
  harness().tap(kCell);
  harness().tap(kCell);
  EXPECT_EQ(player().skills[0]->lv, 5);
  EXPECT_EQ(player().money, Foundation::Long2(100000 - 16000 - 32000));
  EXPECT_FALSE(Shown(std::string(kCell) + "/costText"));
  EXPECT_TRUE(Shown(std::string(kCell) + "/MaxGo"));
  harness().tap(kCell);
  EXPECT_EQ(player().skills[0]->lv, 5);
}

TEST_F(SkillUpRowsTest, AnIndexPastThePlayersSkillsLeavesTheRowAsItWas) {
  SetSkills({Skill(SkillType::split, State::None, 2)}, {}, {});
  ShowUpgradeList(1);
  // Cleared so that the error found below comes from this SetIndex call and not from opening the
  // list.
  engine::Log::clearRecorded();
  auto* row = Find(kUpList)->getComponent<ScrollRectEx>()->Items().at(0).get();
  // With one skill the only valid index is 0. The row refuses 3 before it takes on anything, so
  // its index and text still belong to the first skill.
  row->SetIndex(3);  // a list told of more rows than the player has skills
  EXPECT_EQ(row->Index(), 0);
  EXPECT_EQ(TextOf(0, "lvText"), "Lv.2");
  EXPECT_TRUE(engine::Log::contains("no skill at index 3", engine::LogLevel::Error));
}

}  // namespace
}  // namespace skillbartest
