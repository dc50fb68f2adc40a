// The power tab's rows: upgrades in the normal mode only, the two shortfall answers either side of guide
// step 103, the top level, the description bubble and the guide's highlight.
#include "RowListFixture.h"
#include "battle/flow/GameCtrl.h"
#include "core/Long2.h"
#include "data/tables/PowerInfoMgr.h"
#include "mainpage/rows/RowActions.h"
#include "mainpage/rows/UIPowerPanelItem.h"
#include "platform/TipsCtrl.h"
#include "ui/LanguageCtrl.h"
#include "windows/shop/UIGotoShopPopup.h"

namespace rowstest {
namespace {

using Foundation::Long2;

// Taps the power rows' buttons and reads the outcome from the player's records, the events sent
// and what the rows show. SetUp swaps the tip callbacks for recorders, so a money tip becomes a
// count and a description bubble an entry in a list. Tests open the list first and set the money
// for their taps afterwards, but a game mode or a saved level that the rows must be built with is
// put in place before the list opens.
class PowerRows : public RowListFixture {
 protected:
  // The base fixture runs first, then the current set of callbacks is copied, three of them are
  // replaced and the whole set is handed back. Building a set from scratch instead would drop the
  // callbacks that are not named here.
  void SetUp() override {
    RowListFixture::SetUp();
    TipsViews views = TipsCtrl::Instance()->Views();
    views.moneyPopup = [this](GoodsType) { ++moneyTips; };
    views.desc = [this](const std::string& text, engine::Transform* at, engine::Vector2 pivot) {
      bubbles.push_back({text, at, pivot});
    };
    views.onGuidePage = [] { return false; };
    TipsCtrl::Instance()->Configure(views);
  }
  // Looks the table row up by the level saved at the moment of the call, so a call after an
  // upgrade gives the next level's row and price.
  std::shared_ptr<PowerInfo> Current(int row) {
    auto use = player().powers[static_cast<size_t>(row)];
    return PowerInfoMgr::Instance()->GetPowerByTypeLv(use->typeId, use->lv);
  }
  // The balance is written straight into the record; the zero added afterwards runs the manager's
  // own money path without changing the amount.
  void SetMoney(Long2 money) {
    player().money = money;
    Players().AddMoney(Long2::zero);
  }

  struct Bubble {
    std::string text;
    engine::Transform* at;
    engine::Vector2 pivot;
  };
  int moneyTips = 0;
  std::vector<Bubble> bubbles;
};

TEST_F(PowerRows, AnUpgradeInTheNormalModeRaisesTheSavedLineAndTheBattlesRow) {
  OpenList("PowerList", static_cast<int>(player().powers.size()));
  // The pointer is kept so that the test can tell an entry changed in place from one replaced by a
  // new object.
  const auto saved = player().powers[0];
  const int lv = saved->lv;
  // Read before the tap, because the tap raises the level that Current looks up. The 3 on top must
  // be all that is left: price + 3 - price = 3.
  const Long2 price(Current(0)->price);
  SetMoney(price + Long2(3));
  std::vector<PowerType> upgraded;
  Watch(EnumEventType::Event_MainPage_UpgradePower, [&](BaseEventArgs& a) {
    if (auto* e = dynamic_cast<EventArgsOne<PowerType>*>(&a)) upgraded.push_back(e->param1);
  });
  ASSERT_TRUE(Shown(Row(0, "_upImg"))) << "affordable: the arrow";
  Tap(Row(0, "_upBtn"));
  EXPECT_EQ(player().powers[0], saved) << "the row changed the saved entry itself";
  EXPECT_EQ(saved->lv, lv + 1);
  EXPECT_EQ(PowerInfoMgr::Instance()->GetPower(saved->typeId)->lv, lv + 1)
      << "the battle reads the new level";
  EXPECT_TRUE(player().money == Long2(3));
  EXPECT_EQ(upgraded, std::vector<PowerType>{saved->typeId});
  EXPECT_EQ(TextOf(Row(0, "_lvText")), engine::text::format("LV {0}", lv + 1));
}

TEST_F(PowerRows, OutsideTheNormalModeTheButtonDoesNothing) {
  for (GameModel mode : {GameModel::activity, GameModel::rank}) {
    SCOPED_TRACE(engine::text::format("{0}", mode));
    GameCtrl::Instance()->m_gameModel = mode;
    // Only the first pass opens the list, after the mode is set; the second pass reuses the open
    // list under the other mode.
    if (!list) OpenList("PowerList", static_cast<int>(player().powers.size()));
    // With this much money a hidden arrow can only come from the mode. The balance is then emptied
    // to show that the shortfall answers are held back as well.
    SetMoney(Long2(100000000));
    const int lv = player().powers[0]->lv;
    EXPECT_FALSE(Shown(Row(0, "_upImg"))) << "shown as not upgradable";
    Tap(Row(0, "_upBtn"));
    EXPECT_EQ(player().powers[0]->lv, lv);
    SetMoney(Long2::zero);
    Tap(Row(0, "_upBtn"));
    EXPECT_EQ(Popup<UIGotoShopPopup>(), nullptr) << "and no prompt";
    EXPECT_EQ(moneyTips, 0);
  }
  // The mode lives in the GameCtrl instance, not in the fixture, so the test puts it back itself.
  GameCtrl::Instance()->m_gameModel = GameModel::pve;
}

TEST_F(PowerRows, AShortfallShowsTheFreeMoneyTipBeforeStep103AndTheShopPromptAfter) {
  OpenList("PowerList", static_cast<int>(player().powers.size()));
  SetMoney(Long2::zero);
  for (int tap = 0; tap < 3; ++tap) Tap(Row(0, "_upBtn"));  // the tip answers three quick taps
  EXPECT_EQ(moneyTips, 1);
  EXPECT_EQ(Popup<UIGotoShopPopup>(), nullptr);
  // The only change between the taps: the balance is still zero, so the different answer comes
  // from the finished step.
  CompleteGuideStep(GuideType::UnlockBattery_103);
  Tap(Row(0, "_upBtn"));
  auto* prompt = Popup<UIGotoShopPopup>();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->ShortOf(), Current(0)->coinType);
  // Still 1 after the fourth tap, so the prompt replaces the tip and does not come on top of it.
  EXPECT_EQ(moneyTips, 1);
}

TEST_F(PowerRows, AtTheTopLevelTheMaxMarkerTakesTheButtonsPlace) {
  auto line = player().powers[0];
  // The number of table rows for the type serves as its top level, which holds as long as the
  // levels run from 1 without gaps.
  const int top = static_cast<int>(PowerInfoMgr::Instance()->AllPowerDict().at(line->typeId).size());
  // Set before the list opens, so the row is built at the top level and needs no upgrade to get
  // there.
  line->lv = top;
  OpenList("PowerList", static_cast<int>(player().powers.size()));
  EXPECT_TRUE(Shown(Row(0, "_maxBtn")));
  EXPECT_FALSE(Shown(Row(0, "_upBtn")));
  EXPECT_FALSE(Shown(Row(0, "_upImg")));
}

TEST_F(PowerRows, TheDescriptionBubbleBreaksItsLinesAndSitsOverItsLine) {
  OpenList("PowerList", static_cast<int>(player().powers.size()));
  // Ordered by power type, not by row: type 1 takes 0.15 and type 4 takes 0.85.
  const float pivots[] = {0.15f, 0.4f, 0.6f, 0.85f};
  for (int row = 0; row < 4; ++row) {
    const auto current = Current(row);
    // Types 1 to 4 give the text ids 175 to 178.
    const int textId = 174 + static_cast<int>(current->type);
    Tap(Row(row, "_descBtn"));
    ASSERT_EQ(bubbles.size(), static_cast<size_t>(row + 1));
    std::string expected = engine::text::formatRuntime(LanguageCtrl::Instance()->GetLanguageById(textId),
                                                       {engine::text::FormatArg(current->num)});
    EXPECT_NE(expected.find("\\n"), std::string::npos) << "the table writes the break as backslash n";
    // The two characters, backslash and n, become one real line break; only the first pair is
    // replaced.
    expected.replace(expected.find("\\n"), 2, "\n");
    EXPECT_EQ(bubbles.back().text, expected);
    EXPECT_FLOAT_EQ(bubbles.back().pivot.x, pivots[static_cast<int>(current->type) - 1]);
    // Compares addresses, so the bubble must hang on the tapped row's own button and not on a
    // like-named one in another row.
    EXPECT_EQ(bubbles.back().at, &FindAny(Row(row, "_descBtn"))->transform());
  }
}

TEST_F(PowerRows, TheGuidePointsAtThePowerLinesUpgrade) {
  OpenList("PowerList", static_cast<int>(player().powers.size()));
  std::vector<engine::Transform*> pointed;
  Watch(EnumEventType::Event_Guide_MainPageClickGuide, [&](BaseEventArgs& a) {
    if (auto* p = dynamic_cast<rows::GuideClickArgs*>(&a); p && p->param1 == GuideType::UpPower_205)
      pointed.push_back(p->param2);
  });
  // The step is sent as an event, and the row is expected to answer with a click event of its own.
  // The watcher must already be in place, since the answer is checked without running a frame.
  rows::GuideStepArgs step(EnumEventType::Event_Guide_UpPower, GuideType::UpPower_205);
  EventDispatcher::Instance()->TriggerEvent(step);
  // Finds the row by type, so the test does not depend on the order of the saved lines. It counts
  // on the player having a line of this type.
  int powerRow = 0;
  while (player().powers[static_cast<size_t>(powerRow)]->typeId != PowerType::power) ++powerRow;
  // Exactly one answer: the rows of the other types must stay silent.
  ASSERT_EQ(pointed.size(), 1u);
  EXPECT_EQ(pointed[0], &FindAny(Row(powerRow, "_upBtn"))->transform());
}

}  // namespace
}  // namespace rowstest
