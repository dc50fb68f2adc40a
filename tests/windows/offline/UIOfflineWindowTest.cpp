// The offline income window as a returning player meets it: the time away, what the air fleet earned,
// the plain reward after 2 s, the video's multiple, one reward per opening.
#include <gtest/gtest.h>

#include "../WindowFixture.h"
#include "core/Long2.h"

namespace windowstest {
namespace {

class UIOfflineWindowTest : public WindowFixture {
 protected:
  // Vehicle 1 complete: 100 coins per 300 s on top of the base 100, 1 diamond per hour.
  void StartAwayWithAFleet(std::chrono::seconds away) {
    StartPastGuide(away, [](Player& p) {
      auto first = p.unlockAirVehicleDic.at(1);
      first->filledPieceCount = 10;
      first->complete = true;
    });
  }
  float Money() { return player().money.x; }
  float Diamonds() { return player().diamond.x; }
};

TEST_F(UIOfflineWindowTest, ARestartAnHourLaterShowsTheTimeAwayAndPaysWhenTheFlyInEnds) {
  StartAwayWithAFleet(1h);
  ASSERT_EQ(TopName(), "UIOfflineWindow");
  EXPECT_EQ(TextOf("bg/timeText"), "Away for 01:00:00");
  EXPECT_EQ(TextOf("bg/moneyText"), "+2400") << "1200 base and 1200 from the vehicle";
  EXPECT_EQ(TextOf("bg/diamondText"), "+1");
  EXPECT_FALSE(Shows("bg/gainBtn")) << "the plain reward waits 2 s";
  harness().runFor(2.1f);
  ASSERT_TRUE(Shows("bg/gainBtn"));
  const float money = Money(), diamonds = Diamonds();
  Tap("bg/gainBtn");
  harness().runFor(3.f);  // the coins fly to the counter first
  EXPECT_FLOAT_EQ(Money(), money + 2400.f);
  EXPECT_FLOAT_EQ(Diamonds(), diamonds + 1.f);
  EXPECT_NE(TopName(), "UIOfflineWindow");
}

TEST_F(UIOfflineWindowTest, TheVideoPaysTheMultipleOnceAndAFailedOnePaysNothing) {
  struct Case {
    const char* label;
    device::AdOutcome reply;
    float coins;
    bool staysOpen;
    int adShows;
  };
  const Case cases[] = {
      {"watched: twice the income", device::AdOutcome::Success, 4800.f, false, 1},
      {"not delivered: the window stays", device::AdOutcome::Failure, 0.f, true, 0},
      {"answered twice: paid once", device::AdOutcome::Twice, 4800.f, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    java->queueReward(c.reply);
    StartAwayWithAFleet(1h);
    ASSERT_EQ(TopName(), "UIOfflineWindow");
    harness().runFor(0.5f);  // the panel has scaled in
    const float money = Money();
    Tap("bg/videoBtn");
    harness().runFor(3.f);  // the coins fly to the counter first
    EXPECT_FLOAT_EQ(Money(), money + c.coins);
    EXPECT_EQ(TopName() == "UIOfflineWindow", c.staysOpen);
    EXPECT_EQ(Analytics("qv_ad_show"), c.adShows);
    game.reset();
    java->clear();
  }
}

TEST_F(UIOfflineWindowTest, WithoutACompleteVehicleOnlyTheBaseRatePaysAndNoDiamonds) {
  StartPastGuide(2h);
  ASSERT_EQ(TopName(), "UIOfflineWindow");
  EXPECT_EQ(TextOf("bg/moneyText"), "+2400");
  EXPECT_EQ(TextOf("bg/diamondText"), "+0");
  harness().runFor(2.1f);
  const float diamonds = Diamonds();
  Tap("bg/gainBtn");
  EXPECT_FLOAT_EQ(Diamonds(), diamonds);
}

TEST_F(UIOfflineWindowTest, TheRemoveAdsButtonShowsUntilAllAdsAreRemoved) {
  StartAwayWithAFleet(1h);
  ASSERT_TRUE(Shows("bg/removeAdBtn"));
  game->players().SetIAPNoAllAd();
  EXPECT_FALSE(Shows("bg/removeAdBtn"));
}

}  // namespace
}  // namespace windowstest
