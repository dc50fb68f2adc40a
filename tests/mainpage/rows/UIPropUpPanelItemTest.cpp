// The prop tab's rows: buying the first unit starts it, a running prop counts down on the network clock
// (also while the game is closed), a running video prop of the kind takes the row's place, the video-only
// row, and a diamond shortfall.
#include <chrono>

#include "RowListFixture.h"
#include "battle/props/PropCtrl.h"
#include "core/Long2.h"
#include "data/tables/PropConfigMgr.h"
#include "mainpage/rows/UIPropUpPanelItem.h"
#include "windows/shop/UIGotoShopPopup.h"

namespace rowstest {
namespace {

using Foundation::Long2;

// Follows timed props from purchase or a watched video to expiry, with time moved on by the
// harness or a start time written into the past. Rows are addressed by their index in the player's
// prop list, and RowOfType finds that index from the prop's kind. Any diamonds or saved state a
// test needs are set before Open builds the list. The row's buttons and texts are then compared
// with the saved entry, the table row and the effect in force.
class PropRows : public RowListFixture {
 protected:
  std::shared_ptr<PropConfig> Config(int row) {
    return PropConfigMgr::Instance()->GetPropConfigById(player().props[static_cast<size_t>(row)]->id);
  }
  // Gives the first match, or -1 when the player has no prop of the kind. Callers turn the result
  // into an unsigned index, so -1 must not get that far.
  int RowOfType(PropType type) {
    for (size_t i = 0; i < player().props.size(); ++i)
      if (player().props[i]->typeId == type) return static_cast<int>(i);
    return -1;
  }
  // Same pattern as SetMoney in the power tests: a direct write, then a zero added through the
  // manager.
  void SetDiamonds(Long2 diamonds) {
    player().diamond = diamonds;
    Players().AddDiamond(Long2::zero);
  }
  void Open() { OpenList("PropList", static_cast<int>(player().props.size())); }
  // One long frame: the clocks move on by that much while the game runs.
  void Later(std::chrono::seconds by) { harness().step(static_cast<float>(by.count())); }
};

TEST_F(PropRows, BuyingTheFirstUnitStartsItAndItRunsOutOnTheNetworkClock) {
  const int row = RowOfType(PropType::batteryUpSpeed);
  ASSERT_GE(row, 0);
  const auto config = Config(row);
  const Long2 price(config->price);
  // The 4 diamonds above the price must be exactly what remains after the purchase.
  SetDiamonds(price + Long2(4));
  Open();
  EXPECT_EQ(TextOf(Row(row, "_remainText")),
            engine::text::format("{0} min", static_cast<int>(config->duration / 60.f)));
  ASSERT_TRUE(Shown(Row(row, "_shopBtn")));
  std::vector<PropType> ended;
  // Watching starts before the purchase, so an end sent too early would show up in the list as
  // well.
  Watch(EnumEventType::Event_Prop_End, [&](BaseEventArgs& a) {
    if (auto* e = dynamic_cast<EventArgsTwo<PropType, float>*>(&a)) ended.push_back(e->param1);
  });

  Tap(Row(row, "_shopBtn"));
  // Held by pointer, so the state changes made later, while the clock runs, are read from the same
  // entry.
  const auto entry = player().props[static_cast<size_t>(row)];
  EXPECT_TRUE(player().diamond == Long2(4));
  EXPECT_EQ(entry->count, 0u) << "the first unit is used at once";
  EXPECT_EQ(entry->state, PropUseState::Using);
  EXPECT_EQ(entry->useCount, 1);
  // While the prop runs, the controller carries the table's operand; the same field must be back
  // at 0 once the prop has ended.
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->DeckCutCd, config->operand);
  EXPECT_TRUE(Shown(Row(row, "_timeBtn")));
  EXPECT_FALSE(Shown(Row(row, "_shopBtn")));
  ASSERT_EQ(Analytics("item").size(), 1u);
  EXPECT_NE(Analytics("item")[0].find(engine::text::format("batteryUpSpeed{0}", config->id)),
            std::string::npos);

  // One long frame brings the prop to about 30 s before its end. The 1.1 s of ordinary frames
  // after it give a countdown shown in whole seconds time to refresh.
  Later(std::chrono::seconds(static_cast<int>(config->duration) - 30));
  harness().runFor(1.1f);
  // Worked out from the network clock and the saved start, because the frames run since the tap
  // count too. With 28.9 s left, for example, the cast drops the fraction and the text must read
  // 00:28.
  const int rest = static_cast<int>(static_cast<double>(config->duration) -
                                    engine::timespan::totalSeconds(Players().Now() - entry->useTime));
  EXPECT_LE(rest, 30);
  EXPECT_EQ(TextOf(Row(row, "_timeBtn/_timeText")), engine::text::format("00:{0:00}", rest));
  EXPECT_EQ(entry->state, PropUseState::Using);
  // At most 30 s are left here, so 31 s more are bound to pass the end.
  Later(std::chrono::seconds(31));
  harness().runFor(1.1f);
  EXPECT_EQ(entry->state, PropUseState::None);
  EXPECT_EQ(ended, std::vector<PropType>{PropType::batteryUpSpeed});
  EXPECT_FLOAT_EQ(PropCtrl::Instance()->DeckCutCd, 0.f);
  EXPECT_TRUE(Shown(Row(row, "_shopBtn"))) << "none left: the buy button again";
}

TEST_F(PropRows, AGameClosedWhileAPropRanShowsWhatIsLeftOrNothing) {
  const int row = RowOfType(PropType::incomeUp);
  const auto config = Config(row);
  const auto entry = player().props[static_cast<size_t>(row)];
  struct Case {
    int startedSecondsAgo;
    bool running;
  };
  // The first start lies one minute back, well inside the run; the second lies 5 s beyond the full
  // duration, so that prop must be found finished.
  for (const Case& c : {Case{60, true}, Case{static_cast<int>(config->duration) + 5, false}}) {
    SCOPED_TRACE(c.startedSecondsAgo);
    entry->state = PropUseState::Using;
    // Moving the start into the past stands for the time the game was closed; no frames need to
    // run for it.
    entry->useTime = Players().Now() - std::chrono::seconds(c.startedSecondsAgo);
    if (!list) {
      Open();
    } else {
      // The list is already open in the second pass, so its rows are filled again to take in the
      // rewritten entry.
      Refill(static_cast<int>(player().props.size()));
    }
    EXPECT_EQ(entry->state == PropUseState::Using, c.running);
    EXPECT_EQ(Shown(Row(row, "_timeBtn")), c.running);
    if (c.running) {
      // A prop of 300 s, say, started 60 s ago has 240 s left, and the text must read 04:00.
      const int rest = static_cast<int>(config->duration) - c.startedSecondsAgo;
      EXPECT_EQ(TextOf(Row(row, "_timeBtn/_timeText")),
                engine::text::format("{0:00}:{1:00}", rest / 60, rest % 60));
      EXPECT_FLOAT_EQ(PlayerMgr::Instance()->MoneyAdd(), config->operand) << "the effect is applied again";
    }
  }
}

TEST_F(PropRows, ARunningVideoPropOfTheKindTakesTheRowsPlace) {
  const int row = RowOfType(PropType::skillUpTime);
  // Video props are kept in a list of their own, so the player can hold two entries of the same
  // kind.
  std::shared_ptr<PropUse> video;
  for (const auto& e : player().propsVedio)
    if (e->typeId == PropType::skillUpTime) video = e;
  ASSERT_TRUE(video);
  // Only the video entry is set running. The row's own entry stays at None, so a countdown in the
  // row can come from nowhere else.
  video->state = PropUseState::Using;
  video->useTime = Players().Now();
  Open();
  EXPECT_EQ(player().props[static_cast<size_t>(row)]->state, PropUseState::None);
  EXPECT_EQ(RowAs<UIPropUpPanelItem>(row)->SelfData(), video);
  EXPECT_TRUE(Shown(Row(row, "_timeBtn")));
  // Config goes through the ordinary prop list, so this is the table row of the row's own prop and
  // not the one of the video entry now shown.
  const auto own = Config(row);
  EXPECT_EQ(TextOf(Row(row, "_remainText")),
            engine::text::format("{0} min", static_cast<int>(own->duration / 60.f)))
      << "the duration stays the row's own";
}

TEST_F(PropRows, TheVideoOnlyRowGainsAUnitOnlyForAWatchedVideoAndUsesItAtOnce) {
  const int row = RowOfType(PropType::autoBomb);
  ASSERT_EQ(Config(row)->buyPropType, BuyPropType::downVedio);
  Open();
  EXPECT_TRUE(Shown(Row(row, "_vedioBtn")));
  EXPECT_FALSE(Shown(Row(row, "_shopBtn")));
  EXPECT_FALSE(Shown(Row(row, "_useBtn")));
  const auto entry = player().props[static_cast<size_t>(row)];

  // The outcome is queued before the tap, so it is waiting when the row asks for a video.
  java->queueReward(device::AdOutcome::Failure);
  Tap(Row(row, "_vedioBtn"));
  harness().runFor(0.5f);
  // A failed video must neither add a unit nor start the prop.
  EXPECT_EQ(entry->count, 0u);
  EXPECT_EQ(entry->state, PropUseState::None);

  java->queueReward(device::AdOutcome::Success);
  Tap(Row(row, "_vedioBtn"));
  harness().runFor(0.5f);
  EXPECT_EQ(entry->state, PropUseState::Using) << "the video's unit is used at once";
  // The count is 0 after the failure and after the success alike, because the unit gained is spent
  // at once; the state is what tells the two apart.
  EXPECT_EQ(entry->count, 0u);
  // Two taps, but a single line between them.
  ASSERT_EQ(Analytics("qv_ad_show").size(), 1u);
  EXPECT_NE(Analytics("qv_ad_show")[0].find("auto"), std::string::npos);
}

TEST_F(PropRows, ABuyShortOfDiamondsPromptsTheShopForDiamonds) {
  const int row = RowOfType(PropType::batteryUpSpeed);
  SetDiamonds(Long2::zero);
  Open();
  Tap(Row(row, "_shopBtn"));
  auto* prompt = Popup<UIGotoShopPopup>();
  ASSERT_TRUE(prompt);
  EXPECT_EQ(prompt->ShortOf(), CoinType::diamond);
  // The refused purchase leaves no unit behind.
  EXPECT_EQ(player().props[static_cast<size_t>(row)]->count, 0u);
}

}  // namespace
}  // namespace rowstest
