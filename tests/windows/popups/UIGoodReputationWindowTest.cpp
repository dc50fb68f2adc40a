// The rating window: when the level road offers it after a won level, and what each answer leaves in the
// player's record, the platform and the time scale. Levels are won through the test panel's
// next-level button, which runs the road's end as a win does.
#include <gtest/gtest.h>

#include "../WindowFixture.h"
#include "data/tables/MapMgr.h"
#include "data/tables/WexCommonUtilMgr.h"
#include "engine/ui/Image.h"
#include "ui/UIPrefabPath.h"
#include "windows/pm/UIPMWindow.h"
#include "windows/popups/UIGoodReputationWindow.h"

namespace windowstest {
namespace {

class UIGoodReputationWindowTest : public WindowFixture {
 protected:
  const WexCommonUtil& Common() { return *WexCommonUtilMgr::Instance()->CommonUtil(); }
  // Wins level `level` as the road ends a won level: the next one loads and the rating rules run.
  void WinLevel(int level) {
    player().pveLv = level;
    ui().OpenWindow<UIPMWindow>(UIPrefabPath::UI_PMWindow, {}, false, true);
    harness().runFor(0.5f);
    Tap("bg/passLvBtn");
    harness().runFor(0.5f);
  }
  bool RatingShown() { return TopName() == "UIGoodReputationWindow"; }
  void OpenRating() {
    ui().OpenPopup<UIGoodReputationWindow>(UIPrefabPath::UI_GoodReputationWindow);
    harness().runFor(2.f);  // the panel has scaled in and the stars have grown
    ASSERT_TRUE(RatingShown());
  }
  // The first level after `from` that is not a boss level and not one of the first-day rating levels.
  int PlainLevelFrom(int from) {
    for (int lv = from;; ++lv) {
      auto map = MapMgr::Instance()->GetMapById(lv);
      if (map && map->mapType != MapType::boss && lv != Common().firstGoodWinLv &&
          lv != Common().secondGoodWinLv)
        return lv;
    }
  }
};

TEST_F(UIGoodReputationWindowTest, TheRulesOverLevelWins) {
  struct Case {
    const char* label;
    bool firstDay;
    int pingFenNum;
    int pingFenCount;
    bool askedToday;
    int finishedToday;
    int passed;  // 0: a plain level
    bool opens;
  };
  const int first = 1, second = 2;  // 0: a plain level
  const Case cases[] = {
      {"first day, the first rating level", true, -1, 0, false, 0, first, true},
      {"first day, the second rating level, not rated", true, 0, 1, true, 0, second, true},
      {"first day, the second rating level, rated", true, 5, 1, true, 0, second, false},
      {"first day, a plain level", true, -1, 0, false, 1, 0, false},
      {"a later day, a plain level after a game", false, 0, 1, false, 1, 0, true},
      {"a later day, asked today", false, 0, 1, true, 1, 0, false},
      {"a later day, asked five times", false, 0, 5, false, 1, 0, false},
      {"a later day, rated", false, 5, 1, false, 1, 0, false},
      {"a later day, no game finished today", false, 0, 1, false, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartPastGuide();
    Player& p = player();
    p.firstLoginTime = game->players().Now() - (c.firstDay ? std::chrono::hours(0) : std::chrono::hours(48));
    p.pingFenNum = c.pingFenNum;
    p.pingFenCount = c.pingFenCount;
    p.isPingFenDay = c.askedToday;
    p.finishGame_daily = c.finishedToday;
    const int level = c.passed == first    ? Common().firstGoodWinLv
                      : c.passed == second ? Common().secondGoodWinLv
                                           : PlainLevelFrom(2);
    WinLevel(level);
    EXPECT_EQ(RatingShown(), c.opens)
        << "passed " << level << ", now " << player().pveLv << ", top " << TopName();
    if (c.opens) {
      EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "asking pauses the game";
      EXPECT_EQ(player().pingFenCount, c.pingFenCount + 1);
      EXPECT_TRUE(player().isPingFenDay);
    }
    game.reset();
  }
}

TEST_F(UIGoodReputationWindowTest, EachAnswerIsRecordedAndGivesTheTimeBack) {
  struct Case {
    const char* label;
    const char* tap;  // empty: the back key
    int answer;
    int reviewPrompts;
    bool shop;
  };
  const Case cases[] = {
      {"the third star", "bgRect/stars/star2", 5, 1, true},
      {"the first star", "bgRect/stars/star0", 5, 1, true},
      {"rate", "bgRect/confirmBtn", 5, 1, false},
      {"close", "bgRect/closeBtn", 0, 0, false},
      {"the backdrop", "", 0, 0, false},
      {"the back key", nullptr, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartPastGuide();
    OpenRating();
    if (!c.tap) {
      harness().runFor(1.f);  // the launcher takes a back press in the first 0.7 s as the second of a quit
      harness().pressBack();
    } else if (*c.tap) {
      Tap(c.tap);
    } else {
      harness().tapAt({20.f, 20.f});
    }
    harness().runFor(0.5f);
    EXPECT_NE(TopName(), "UIGoodReputationWindow");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
    if (c.tap) {
      EXPECT_EQ(player().pingFenNum, c.answer);
    }
    EXPECT_EQ(java->callsTo("showComment").size(), static_cast<size_t>(c.reviewPrompts));
    EXPECT_EQ(TopName() == "UIShopPopup", c.shop) << "the shop follows every star";
    game.reset();
    java->clear();
  }
}

TEST_F(UIGoodReputationWindowTest, TheStarsFillAndBlinkOnRealTimeWhileTheGameIsPaused) {
  StartPastGuide();
  OpenRating();
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  auto star = [this](int k) {
    return Part("bgRect/stars/star" + std::to_string(k))->getComponent<engine::Image>();
  };
  harness().runFor(0.5f);  // the last star's growth
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(star(k)->sprite()->assetPath(), "Textures/GoodReputation/starFull");
    EXPECT_NEAR(star(k)->transform().localScale().x, 1.f, 1e-3f);
  }
  float lowest = 1.f;
  for (int frame = 0; frame < 90; ++frame) {
    harness().step();
    lowest = std::min(lowest, star(0)->color().a);
  }
  EXPECT_LT(lowest, 0.5f) << "the stars blink";
}

}  // namespace
}  // namespace windowstest
