// The main page's badges follow their conditions at the moments the page checks them.
#include <string>

#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Long2.h"
#include "mainpage/page/MainPageFixture.h"

namespace mainpagetest {
namespace {

// Each test puts the player's record into a known state, sets off the moment at which the page
// looks again, and reads whether the badge's dot is active in the hierarchy. The cannon badge is
// re-checked by tapping another tab, the shop and build badges by an event sent through the shared
// dispatcher. The page has to be open first, because the dots are found by their paths under it.
constexpr const char* kCannonDot = "downRect/bottomArea/batteryBtn/batteryBtn_redDot/dot";
constexpr const char* kShopDot = "topRect/topButtons/shopBtn/shopBtn_redDot/dot";
constexpr const char* kBuildDot = "topRect/topButtons/buildBtn/buildBtn_redDot/dot";

class MainPageBadgesTest : public MainPageFixture {
 protected:
  void Raise(EnumEventType type) {
    BaseEventArgs args(type);
    EventDispatcher::Instance()->TriggerEvent(args);
  }
};

TEST_F(MainPageBadgesTest, TheCannonBadgeWaitsForLevelTwoAndLightsAtTheNextTabChange) {
  struct Case {
    int level;
    bool lit;
  };
  for (const Case c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.level);
    StartOnMainPage([&](Player& p) { p.pveLv = c.level; });
    // The balance is the same in both cases, so the level alone decides: level 1 stays dark, level
    // 2 lights.
    player().money = Foundation::Long2(1.f, 12);  // enough for any cannon
    Tap("downRect/bottomArea/propBtn");
    EXPECT_EQ(Shown(kCannonDot), c.lit);
    // StartOnMainPage builds the new harness before its assignment drops the old one, so the old
    // game has to go first.
    game.reset();
  }
}

TEST_F(MainPageBadgesTest, TheShopBadgeShowsWhileAFreeVideoIsLeftToday) {
  StartOnMainPage();
  struct Case {
    int money;
    int diamond;
    bool lit;
  };
  // Three videos of a kind use it up, and either kind below three lights the dot: 3 and 2 light
  // it, 3 and 3 do not.
  for (const Case c : {Case{3, 2, true}, Case{3, 3, false}, Case{0, 3, true}}) {
    SCOPED_TRACE(c.money * 10 + c.diamond);
    player().watchAdsCount_money = c.money;
    player().watchAdsCount_diamond = c.diamond;
    Raise(EnumEventType::Event_MainPage_WatchAdsGetConis);
    EXPECT_EQ(Shown(kShopDot), c.lit);
  }
}

TEST_F(MainPageBadgesTest, TheBuildBadgeNeedsPiecesAndTheirCountShowsWhenTheyArrive) {
  StartOnMainPage([](Player& p) { p.buildPieceCount = 0; });
  Raise(EnumEventType::Event_Player_Piece);
  EXPECT_FALSE(Shown(kBuildDot)) << "no pieces, though a vehicle is unfinished";
  game->players().AddBuildPiece(2);
  EXPECT_EQ(TextOf("topRect/currencyBar/counters/pieceBg/pieceText"), "0") << "until the pieces arrive";
  Play(0.1f);
  EXPECT_EQ(TextOf("topRect/currencyBar/counters/pieceBg/pieceText"), "2");
  EXPECT_TRUE(Shown(kBuildDot));
}

}  // namespace
}  // namespace mainpagetest
