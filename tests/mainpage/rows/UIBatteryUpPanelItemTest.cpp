// The cannon tab's rows as a player meets them: unlocking a cannon short of money and then paid,
// upgrading to the top level, the shop-only cannons, the upgrade conditions, the shortfall prompts of
// every currency and the guide's highlights.
#include <algorithm>

#include "RowListFixture.h"
#include "battle/flow/GameCtrl.h"
#include "core/Long2.h"
#include "data/player/PlayerEvents.h"
#include "data/tables/BallMgr.h"
#include "data/tables/MapMgr.h"
#include "mainpage/rows/RowActions.h"
#include "mainpage/rows/UIBatteryUpPanelItem.h"
#include "platform/TipsCtrl.h"
#include "ui/LanguageCtrl.h"
#include "windows/shop/UIGotoShopPopup.h"
#include "windows/shop/UIShopPopup.h"

namespace rowstest {
namespace {

using Foundation::Long2;

// Tests call Own before Open, because the number of rows and their order come from allBallDecks,
// which Own rebuilds.
class CannonRows : public RowListFixture {
 protected:
  // The player owns these kinds at these levels; the list shows every kind, owned ones first.
  void Own(std::initializer_list<std::pair<BallType, int>> kinds) {
    player().ballDecks.clear();
    for (const auto& [kind, lv] : kinds) player().ballDecks.set(kind, lv);
    // Writing the decks alone isn't enough: these two calls rebuild the player's cannons and the
    // order of the kinds from them, and they must follow the last change to the decks.
    Players().LoadPlayerBall();
    Players().InitPlayerAllBall();
  }
  int RowOf(BallType kind) {
    const auto& order = player().allBallDecks;
    // A kind that isn't in the order gives its size, one past the last row, which Row then reports
    // as missing. Unlocking can change the order, so an index is good only for the order it was
    // read from.
    return static_cast<int>(std::find(order.begin(), order.end(), kind) - order.begin());
  }
  void Open() {
    // The step must be done before the list opens; until then an owned cannon shows neither its
    // lock block nor its upgrade block.
    CompleteGuideStep(GuideType::OpenPopup_201);
    OpenList("CannonList", static_cast<int>(player().allBallDecks.size()));
  }
  int Level(BallType kind) {
    // The decks hold owned kinds only, so a missing entry reads as level 0.
    const int* lv = player().ballDecks.tryGet(kind);
    return lv ? *lv : 0;
  }
  // Hands out the shared table row, null past the top level. Writing through it changes the data
  // the game reads, so a test that does so must put the old values back.
  std::shared_ptr<Ball> BallRow(BallType kind, int lv) { return BallMgr::Instance()->GetBallByLv(kind, lv); }
  // All three currencies are set on each call. One left out becomes zero, so a test that passes
  // only coins is also sure to be short of diamonds and fragments.
  void SetWallet(Long2 money, Long2 diamonds = Long2::zero, Long2 fragments = Long2::zero) {
    player().money = money;
    player().diamond = diamonds;
    player().suiPian_ball = fragments;
    Players().AddMoney(Long2::zero);  // the rows hear the change
  }
  // Closes the prompt from its button; the closed window, parked for a while, is then cleared away.
  void ClosePrompt() {
    auto* prompt = Popup<UIGotoShopPopup>();
    // Returning quietly when nothing is open lets a loop call this after every case, with or
    // without a prompt.
    if (!prompt) return;
    Tap(PathOf(prompt->sceneObject()) + "/bg/CloseBtn");
    harness().runFor(0.5f);
    // Popup skips inactive windows, so this finds the old one only if it is still active. Left
    // there, it would be taken for the next case's prompt.
    if ((prompt = Popup<UIGotoShopPopup>())) engine::Object::destroyImmediate(&prompt->sceneObject());
  }
  static std::string PathOf(engine::SceneObject& o) {
    std::string path = o.name();
    // Builds the path from the object up to its root, putting each parent's name in front, since
    // the tap needs the full path.
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent())
      path = t->sceneObject().name() + "/" + path;
    return path;
  }
};

TEST_F(CannonRows, AnUnlockShortOfMoneyPromptsTheShopAndAPaidOneOwnsTheKindAtLevelOne) {
  Own({{BallType::general, 1}});
  const auto shot = BallRow(BallType::shot, 1);
  const Long2 price(shot->price);
  // One coin below the price tests the edge; the later wallet of price plus 7 must leave exactly
  // 7.
  SetWallet(price - Long2(1));
  Open();
  const int row = RowOf(BallType::shot);
  ASSERT_TRUE(Shown(Row(row, "_lockGo"))) << "a locked kind shows its lock block";
  EXPECT_FALSE(Shown(Row(row, "_unlockGo")));

  Tap(Row(row, "_lockGo/_unlockBtn"));
  auto* prompt = Popup<UIGotoShopPopup>();
  ASSERT_TRUE(prompt) << "short: the go-to-shop prompt";
  EXPECT_EQ(prompt->ShortOf(), CoinType::money);
  EXPECT_EQ(Level(BallType::shot), 0);
  ClosePrompt();

  std::vector<UnlockBatteryArgs> unlocks;
  Watch(EnumEventType::Event_MainPage_UnlockBattery, [&](BaseEventArgs& a) {
    if (auto* u = dynamic_cast<UnlockBatteryArgs*>(&a)) unlocks.push_back(*u);
  });
  SetWallet(price + Long2(7));
  // Taken before the tap, since the unlock refreshes the list and the event has to carry the place
  // where the icon was when pressed.
  const engine::Vector3 iconAt = FindAny(Row(row, "_icon"))->transform().position();
  Tap(Row(row, "_lockGo/_unlockBtn"));
  EXPECT_EQ(Level(BallType::shot), 1);
  EXPECT_TRUE(player().money == Long2(7));
  ASSERT_EQ(unlocks.size(), 1u);
  EXPECT_EQ(unlocks[0].param1, BallType::shot);
  EXPECT_EQ(unlocks[0].param2, iconAt) << "the event carries the icon's world position";
  EXPECT_EQ(player().allBallDecks[1], BallType::shot) << "owned kinds come first";
  ASSERT_EQ(Analytics("unlock").size(), 1u);
  EXPECT_NE(Analytics("unlock")[0].find("\"ball\":\"shot\""), std::string::npos) << Analytics("unlock")[0];
  EXPECT_TRUE(Shown(Row(row, "_unlockGo"))) << "now the upgrade block";
  EXPECT_FALSE(Shown(Row(row, "_lockGo")));
}

// The unlock asks for no condition: the laser's level-1 row needs the shot cannon, yet money alone buys it.
TEST_F(CannonRows, TheUnlockIgnoresTheKindsCondition) {
  Own({{BallType::general, 1}});
  const auto laser = BallRow(BallType::laser, 1);
  ASSERT_NE(laser->upBallCondition, UpBallCondition::None) << "the data gives the laser a condition";
  // The wallet holds exactly the price, which is enough: an unlock is refused only below it.
  SetWallet(Long2(laser->price));
  Open();
  Tap(Row(RowOf(BallType::laser), "_lockGo/_unlockBtn"));
  EXPECT_EQ(Level(BallType::laser), 1);
}

TEST_F(CannonRows, UpgradesRunToTheTopLevelWhereOnlyTheMaxMarkerShows) {
  const int top = BallMgr::Instance()->GetBallMaxLv(BallType::general);
  // Two levels below the top, so that two taps reach it and the first still shows a normal
  // upgrade.
  Own({{BallType::general, top - 2}});
  SetWallet(Long2(1000000));
  Open();
  int upgrades = 0;
  Watch(EnumEventType::Event_MainPage_UpgradeBattery, [&](BaseEventArgs&) { ++upgrades; });
  const Long2 before = player().money;
  // A step is paid at the price on the row of the level it leads to. With a top of 10 the cannon
  // starts at 8 and pays the prices of rows 9 and 10.
  const Long2 cost =
      Long2(BallRow(BallType::general, top - 1)->price) + Long2(BallRow(BallType::general, top)->price);
  Tap(Row(0, "_unlockGo/_upBtn_1"));
  EXPECT_EQ(TextOf(Row(0, "_lvT")), engine::text::format("LV {0}", top - 1));
  Tap(Row(0, "_unlockGo/_upBtn_1"));
  EXPECT_EQ(Level(BallType::general), top);
  EXPECT_EQ(upgrades, 2);
  EXPECT_TRUE(player().money == before - cost);
  EXPECT_EQ(RowAs<UIBatteryUpPanelItem>(0)->SelfBall()->lv, top);
  EXPECT_TRUE(Shown(Row(0, "_unlockGo/_maxGo_1")));
  EXPECT_FALSE(Shown(Row(0, "_unlockGo/_upBtn_1")));
  EXPECT_FALSE(Shown(Row(0, "_unlockGo/_upImg")));
  // The wallet change makes the rows refresh, which must not bring the upgrade button back at the
  // top level.
  SetWallet(Long2(2000000));
  EXPECT_TRUE(Shown(Row(0, "_unlockGo/_maxGo_1"))) << "money changes keep the max look";
  EXPECT_FALSE(Shown(Row(0, "_unlockGo/_upBtn_1")));
}

TEST_F(CannonRows, AShopOnlyCannonOpensTheShopAtItsGoodsAndCostsNoCoins) {
  Own({{BallType::general, 1}});
  // Plenty of coins, so the unchanged wallet below shows that the press went to the shop and not
  // to a purchase.
  SetWallet(Long2(1000000));
  Open();
  const int row = RowOf(BallType::light);
  ASSERT_EQ(BallRow(BallType::light, 1)->coinType, CoinType::iap);
  EXPECT_EQ(TextOf(Row(row, "_lockGo/_unlockBtn/_costType_lockBg/_costText_lock")),
            LanguageCtrl::Instance()->GetLanguageById(252));
  EXPECT_FALSE(Shown(Row(row, "_lockGo/_unlockBtn/_costType_lockBg/_costType_lock")));
  Tap(Row(row, "_lockGo/_unlockBtn"));
  auto* shop = Popup<UIShopPopup>();
  ASSERT_TRUE(shop);
  EXPECT_EQ(shop->ContentType(), CoinType::iap);
  EXPECT_EQ(Level(BallType::light), 0);
  EXPECT_TRUE(player().money == Long2(1000000));
}

TEST_F(CannonRows, EachConditionKindDecidesTheLookAndThePress) {
  struct Case {
    const char* name;
    UpBallCondition condition;
    int param1, param2;
    std::initializer_list<std::pair<BallType, int>> owned;  // besides the general cannon at level 1
    int reincarnations;
    bool met;
  };
  // The condition parameters are plain integers: a kind and a level for BallLv, a kind for
  // BallUnlock, a count for BornNum.
  const int shot = static_cast<int>(BallType::shot);
  const int laser = static_cast<int>(BallType::laser);
  // For BallLv with shot and 3, a shot cannon at level 3 meets the condition, one at level 2
  // doesn't, and a kind not owned counts as short. A first parameter of 0 switches the check off,
  // whatever the second says.
  const Case cases[] = {
      {"none", UpBallCondition::None, 0, 0, {}, 0, true},
      {"level reached", UpBallCondition::BallLv, shot, 3, {{BallType::shot, 3}}, 0, true},
      {"level short", UpBallCondition::BallLv, shot, 3, {{BallType::shot, 2}}, 0, false},
      {"level of a kind not owned", UpBallCondition::BallLv, laser, 1, {}, 0, false},
      {"parameter 0 is no condition", UpBallCondition::BallLv, 0, 5, {}, 0, true},
      {"kind owned", UpBallCondition::BallUnlock, shot, 0, {{BallType::shot, 1}}, 0, true},
      {"kind not owned", UpBallCondition::BallUnlock, shot, 0, {}, 0, false},
      {"rebirths reached", UpBallCondition::BornNum, 1, 0, {}, 1, true},
      {"rebirths short", UpBallCondition::BornNum, 2, 0, {}, 1, false},
  };
  auto general = BallRow(BallType::general, 1);
  // A copy by value of the shared row, written back after the loop so the edited condition doesn't
  // stay in the table.
  const Ball kept = *general;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The condition goes on the level 1 row, the cannon's present level, and it decides the step
    // to level 2.
    general->upBallCondition = c.condition;
    general->conditionParam1 = c.param1;
    general->conditionParam2 = c.param2;
    player().ballDecks.clear();
    player().ballDecks.set(BallType::general, 1);
    for (const auto& [kind, lv] : c.owned) player().ballDecks.set(kind, lv);
    Players().LoadPlayerBall();
    Players().InitPlayerAllBall();
    // One rebirth is one full pass over the maps. With a highest id of 50, level 51 counts as 1
    // rebirth: enough for BornNum 1, short for BornNum 2.
    player().pveLv = 1 + c.reincarnations * MapMgr::Instance()->GetMaxId();
    SetWallet(Long2(1000000));
    // The list is opened once, in the first case, after the player is set up. Later cases only
    // refill it, which makes row 0 read the changed condition.
    if (!list) Open();
    Refill(static_cast<int>(player().allBallDecks.size()));
    EXPECT_EQ(Shown(Row(0, "_unlockGo/_upBtn_1/_costType_1Bg/_costText_1")), c.met)
        << "the price shows when met";
    EXPECT_EQ(Shown(Row(0, "_unlockGo/_upBtn_1/_conditionText_1")), !c.met);
    harness().runFor(4.f);  // no toast of an earlier case is left
    Tap(Row(0, "_unlockGo/_upBtn_1"));
    // A met condition lets the tap raise the cannon from 1 to 2. The wallet is ample in every
    // case, so a level still at 1 is due to the condition.
    EXPECT_EQ(Level(BallType::general), c.met ? 2 : 1);
    EXPECT_EQ(TipsCtrl::Instance()->IsPlayingTips(), !c.met) << "an unmet condition shows the toast";
  }
  *general = kept;
}

TEST_F(CannonRows, AShortfallPromptsTheShopForItsCurrencyButFragmentsOnlyInTheNormalMode) {
  struct Case {
    BallType kind;
    GameModel mode;
    bool prompts;
  };
  const Case cases[] = {{BallType::energy, GameModel::pve, true},
                        {BallType::flame, GameModel::pve, true},
                        {BallType::flame, GameModel::activity, false},
                        {BallType::flame, GameModel::rank, false},
                        {BallType::energy, GameModel::activity, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(engine::text::format("{0} in {1}", c.kind, c.mode));
    // The level below the first one priced in another currency than coins.
    int lv = 1;
    while (BallRow(c.kind, lv + 1) && BallRow(c.kind, lv + 1)->coinType == CoinType::money) ++lv;
    // If rows 2 and 3 cost coins and row 4 diamonds, the loop stops at lv 3 and this is row 4. If
    // all rows cost coins, the loop ends at the missing row and the assertion below stops the
    // test.
    auto next = BallRow(c.kind, lv + 1);
    ASSERT_TRUE(next) << "the data prices an upper level in diamonds or fragments";
    Own({{BallType::general, 1}, {c.kind, lv}});
    // Coins in plenty, diamonds and fragments at zero: the shortfall can only be in the next
    // level's own currency.
    SetWallet(Long2(100000000));
    GameCtrl::Instance()->m_gameModel = c.mode;
    if (!list) Open();
    Refill(static_cast<int>(player().allBallDecks.size()));
    Tap(Row(RowOf(c.kind), "_unlockGo/_upBtn_1"));
    auto* prompt = Popup<UIGotoShopPopup>();
    EXPECT_EQ(prompt != nullptr, c.prompts);
    if (prompt) {
      EXPECT_EQ(prompt->ShortOf(), next->coinType);
    }
    EXPECT_EQ(Level(c.kind), lv);
    ClosePrompt();
  }
  // The mode is kept on the GameCtrl instance and not in the list, so it is put back by hand.
  GameCtrl::Instance()->m_gameModel = GameModel::pve;
}

TEST_F(CannonRows, TheGuidePointsAtTheGeneralUpgradeAndAtTheNextKindsUnlock) {
  Own({{BallType::general, 1}});
  Open();
  std::vector<std::pair<GuideType, engine::Transform*>> pointed;
  // The watcher stores the transform the row sends, so the checks below compare the very button
  // object and not just its name.
  Watch(EnumEventType::Event_Guide_MainPageClickGuide, [&](BaseEventArgs& a) {
    if (auto* p = dynamic_cast<rows::GuideClickArgs*>(&a)) pointed.emplace_back(p->param1, p->param2);
  });
  rows::GuideStepArgs up(EnumEventType::Event_Guide_UpBattery, GuideType::UpBattery_203);
  EventDispatcher::Instance()->TriggerEvent(up);
  rows::GuideStepArgs unlock(EnumEventType::Event_Guide_UnLockBattery, GuideType::UnlockBattery_103);
  EventDispatcher::Instance()->TriggerEvent(unlock);
  ASSERT_EQ(pointed.size(), 2u) << "one row answers each step";
  EXPECT_EQ(pointed[0].first, GuideType::UpBattery_203);
  EXPECT_EQ(pointed[0].second, &FindAny(Row(0, "_unlockGo/_upBtn_1"))->transform());
  EXPECT_EQ(pointed[1].first, GuideType::UnlockBattery_103);
  // Read from the player instead of naming a kind, so the test follows the order the data gives.
  const auto next = Players().GetNextUnlockBall();
  ASSERT_TRUE(next);
  EXPECT_EQ(pointed[1].second, &FindAny(Row(RowOf(next->type), "_lockGo/_unlockBtn"))->transform())
      << "the general cannon is owned by then: the next kind's button";
}

TEST_F(CannonRows, BeforeTheUpgradeStepAnOwnedCannonShowsNeitherBlock) {
  Own({{BallType::general, 1}});
  // Calls OpenList directly, because Open would mark the guide step as done and so show the
  // upgrade block.
  OpenList("CannonList", 9);
  EXPECT_FALSE(Shown(Row(0, "_unlockGo")));
  EXPECT_FALSE(Shown(Row(0, "_lockGo")));
}

TEST_F(CannonRows, ARowPastThePlayersCannonsStaysAsItWasAndIsLogged) {
  Own({{BallType::general, 1}});
  CompleteGuideStep(GuideType::OpenPopup_201);
  const int kinds = static_cast<int>(player().allBallDecks.size());
  engine::Log::clearRecorded();
  // Indices run from 0, so with one row too many the last one has index kinds, just past the
  // player's cannons. It stays without a ball, which SelfBall shows as null.
  OpenList("CannonList", kinds + 1);
  EXPECT_EQ(RowAs<UIBatteryUpPanelItem>(kinds)->SelfBall(), nullptr);
  bool logged = false;
  for (const auto& line : engine::Log::recorded())
    logged = logged || line.text.find("UIBatteryUpPanelItem: no cannon at index") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace rowstest
