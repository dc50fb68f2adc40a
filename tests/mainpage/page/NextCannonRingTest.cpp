// The unlock-progress ring over the battle, as a player back on the main page at level 1 meets it: it
// shows how far the balance is from the next cannon's price, and nothing where there is no price to reach.
#include <string>
#include <vector>

#include "battle/cannons/DeckModel.h"
#include "core/EventDispatcher.h"
#include "core/EventPayloads.h"
#include "core/Long2.h"
#include "data/player/PlayerEvents.h"
#include "data/tables/UnitConvertMgr.h"
#include "mainpage/page/MainPageFixture.h"

namespace mainpagetest {
namespace {

class NextCannonRingTest : public MainPageFixture {
 protected:
  static DeckModel* Deck() {
    engine::SceneObject* deck = engine::SceneObject::findWithTag("Deck");
    return deck ? deck->getComponent<DeckModel>() : nullptr;
  }
  // What the ring reads on the screen, or "<hidden>".
  static std::string RingShows() {
    DeckModel* deck = Deck();
    engine::SceneObject* ring = deck ? deck->ProgressRing() : nullptr;
    if (!ring) return "<no ring>";
    return ring->activeInHierarchy() ? deck->ProgressLabel() : "<hidden>";
  }
  // The balance over the next cannon's price, as the tables the game loaded price it.
  std::string TowardsTheNextCannon() {
    auto next = game->players().GetNextUnlockBall();
    if (!next) return "<no next cannon>";
    const UnitConvertMgr& units = *UnitConvertMgr::Instance();
    return units.GetFloatValue(player().money, 2) + "/" +
           units.GetFloatValue(Foundation::Long2(next->price), 2);
  }
  static void Own(Player& p, std::vector<BallType> kinds) {
    p.ballDecks.clear();
    for (BallType kind : kinds) p.ballDecks.set(kind, 1);
  }
};

TEST_F(NextCannonRingTest, ShowsOnlyAPriceTheBalanceCountsTowards) {
  using B = BallType;
  struct Case {
    const char* name;
    std::vector<BallType> owned;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"a priced kind is next", {B::general}, true},
      {"no cannon yet: the free first kind is next", {}, false},
      {"the store-only kind is next",
       {B::general, B::shot, B::laser, B::ice, B::energy, B::flame, B::rocket},
       false},
      {"every kind unlocked",
       {B::general, B::shot, B::laser, B::ice, B::energy, B::flame, B::rocket, B::light, B::turn},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.reset();  // one engine at a time
    StartOnMainPage([&c](Player& p) {
      Own(p, c.owned);
      p.money = Foundation::Long2(500);
      p.diamond = Foundation::Long2(20);
    });
    h().step(kFrame);  // the ring's first frame
    const std::string shows = c.shown ? TowardsTheNextCannon() : "<hidden>";
    EXPECT_EQ(RingShows(), shows);
    PlayerMoneyArgs money(EnumEventType::Event_Player_Money);
    EventDispatcher::Instance()->TriggerEvent(money);
    EXPECT_EQ(RingShows(), shows) << "after a money event";
    EXPECT_FALSE(engine::Log::contains("被除数为零", engine::LogLevel::Error))
        << "nothing divides by a zero price";
  }
}

}  // namespace
}  // namespace mainpagetest
