// The autoplay's shopping on a tab of rows: taps by the screen, cheapest first, until the wallet covers
// no offer, and nothing while a window is open or before the guide has handed over.
#include <algorithm>

#include "app/AutoPlaySpending.h"
#include "app/AutoPlayTaps.h"
#include "core/Long2.h"
#include "data/player/PlayerEvents.h"
#include "mainpage/rows/RowListFixture.h"
#include "ui/UIController.h"
#include "windows/shop/UIGotoShopPopup.h"

namespace rowstest {
namespace {

using Foundation::Long2;

class AutoPlaySpendingTest : public RowListFixture {
 protected:
  void SetUp() override {
    RowListFixture::SetUp();
    // The guide has handed over: the autoplay shops only then.
    CompleteGuideStep(GuideType::OpenPopup_201);
    CompleteGuideStep(GuideType::UnlockBattery_103);
    player().ballDecks.clear();
    player().ballDecks.set(BallType::general, 1);
    Players().LoadPlayerBall();
    Players().InitPlayerAllBall();
  }
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      taps.EachFrame();
      spending.EachFrame(taps, true);
      harness().step();
    }
  }
  AutoPlayTaps taps;
  AutoPlaySpending spending;
};

TEST_F(AutoPlaySpendingTest, BuysTheCheapestOfferUntilTheWalletCoversNone) {
  player().money = Long2(1600);
  OpenList("CannonList", static_cast<int>(player().allBallDecks.size()));
  std::vector<BallType> bought;
  Watch(EnumEventType::Event_MainPage_UpgradeBattery, [&](BaseEventArgs& a) {
    if (auto* e = dynamic_cast<EventArgsOne<BallType>*>(&a)) bought.push_back(e->param1);
  });
  Watch(EnumEventType::Event_MainPage_UnlockBattery, [&](BaseEventArgs& a) {
    if (auto* e = dynamic_cast<UnlockBatteryArgs*>(&a)) bought.push_back(e->param1);
  });
  spending.Begin();
  Play(120);
  ASSERT_FALSE(bought.empty());
  EXPECT_EQ(bought[0], BallType::general) << "the general cannon's upgrade is cheaper than the next unlock";
  EXPECT_EQ(spending.Count(), static_cast<int>(bought.size())) << "every tap bought something";
  for (int row = 0; row < static_cast<int>(player().allBallDecks.size()); ++row) {
    EXPECT_FALSE(Shown(Row(row, "_unlockGo/_upImg"))) << "row " << row << " still offers an upgrade";
    EXPECT_FALSE(Shown(Row(row, "_lockGo/_lock_RedDot"))) << "row " << row << " still offers an unlock";
  }
}

TEST_F(AutoPlaySpendingTest, TapsNothingWhileAWindowIsOpen) {
  player().money = Long2(1000000);
  OpenList("CannonList", static_cast<int>(player().allBallDecks.size()));
  UIController::Instance()->OpenPopup<UIGotoShopPopup>(UIPrefabPath::UI_GotoShopPopup);
  spending.Begin();
  Play(30);
  EXPECT_EQ(spending.Count(), 0);
  EXPECT_EQ(player().ballDecks.at(BallType::general), 1);
}

// Buying ahead of the guide's steps would leave its finger pointing at an offer already taken: until the
// guide has handed over, its rows are bought only where its finger points.
TEST_F(AutoPlaySpendingTest, BuysNothingBeforeTheGuideHasHandedOver) {
  auto& records = player().hadGuideIds;
  records.erase(std::remove_if(records.begin(), records.end(),
                               [](const auto& r) { return r->guideType == GuideType::UnlockBattery_103; }),
                records.end());
  player().money = Long2(1000000);
  OpenList("CannonList", static_cast<int>(player().allBallDecks.size()));
  spending.Begin();
  Play(30);
  EXPECT_EQ(spending.Count(), 0);
  EXPECT_EQ(player().ballDecks.at(BallType::general), 1);
}

}  // namespace
}  // namespace rowstest
