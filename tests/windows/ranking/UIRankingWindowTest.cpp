// The leaderboard as the main page opens it: the excerpt around the player on boards of 30 and 3 rows,
// and a rival's level watched on the rival page and left again.
#include <gtest/gtest.h>

#include <vector>

#include "../WindowFixture.h"
#include "app/AutoPlayTaps.h"
#include "battle/flow/GameCtrl.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/tables/MapMgr.h"
#include "engine/ui/Image.h"
#include "ui/UIPrefabPath.h"
#include "windows/ranking/UIRankingWindow.h"
#include "windows/ranking/UIRankingWindowItem.h"

namespace windowstest {
namespace {

// Builds a leaderboard in the player's record, opens the window on it and reads back what the
// cells show. The tests call StartPastGuide, Board and Open in that order: Board writes to the
// running game's player, and the row helpers need the open window.
class UIRankingWindowTest : public WindowFixture {
 protected:
  // A board of `size` rows, highest level first, the player at `at`; the bots are "Bot 0", "Bot 1"...
  void Board(int size, int at, float topLevel = 200.f) {
    auto& rows = player().starRankingDatas;
    rows.clear();
    for (int i = 0; i < size; ++i) {
      auto row = std::make_shared<RankingRoleData>();
      // A bot keeps its board index in its name, so with the player at 4 the names run Bot 3, Me,
      // Bot 5.
      row->isPlayer = i == at;
      row->name = row->isPlayer ? "Me" : "Bot " + std::to_string(i);
      // Levels fall by one per row, so there are no ties: with the default top level, 30 rows run
      // from 200 down to 171.
      row->num = topLevel - static_cast<float>(i);
      row->country = i % 13;
      rows.push_back(row);
    }
  }
  void Open() {
    ui().OpenWindow<UIRankingWindow>(UIPrefabPath::UI_RankingWindow, std::any(false), false, true);
    harness().runFor(0.5f);
    ASSERT_EQ(TopName(), "UIRankingWindow");
  }
  // The list's cell that shows excerpt row k.
  engine::SceneObject* Row(int k) {
    // A missing content object gives an empty list of cells, so Row returns null and does not
    // crash.
    engine::SceneObject* content = Part("bg/list/Viewport/Content");
    for (engine::Transform* cell :
         content ? content->transform().children() : std::vector<engine::Transform*>{}) {
      auto* item = cell->sceneObject().getComponent<UIRankingWindowItem>();
      // The cell is matched by the index it reports, not by its place among the children, and
      // inactive cells are passed over so that a leftover one is not taken for a row.
      if (item && item->Index() == k && cell->sceneObject().activeSelf()) return &cell->sceneObject();
    }
    return nullptr;
  }
  // What the row's rank mark shows: "medal1".."medal3", the number, or "gap".
  std::string RankMark(int k) {
    engine::SceneObject* row = Row(k);
    if (!row) return "<no row>";
    // The gap is tested before the medal and the number, because a gap row has no rank to show.
    if (row->transform().find("emptyGo")->sceneObject().activeSelf()) return "gap";
    auto& medal = row->transform().find("itemGo/minciImg")->sceneObject();
    if (medal.activeSelf()) {
      const auto& sprite = medal.getComponent<engine::Image>()->sprite();
      // Only the last character of the sprite's path is kept, so a path ending in 2 reads as
      // "medal2".
      return sprite ? "medal" + sprite->assetPath().substr(sprite->assetPath().size() - 1) : "<no medal>";
    }
    return row->transform().find("itemGo/minciText")->sceneObject().getComponent<engine::Text>()->text();
  }
  // This and the two helpers below use Row(k) without a null check, so k has to be a row the list
  // shows.
  std::string Name(int k) {
    return Row(k)->transform().find("itemGo/nameText")->sceneObject().getComponent<engine::Text>()->text();
  }
  bool PlayerRow(int k) { return Row(k)->transform().find("itemGo/isPlayer")->sceneObject().activeSelf(); }
  bool SeeButton(int k) { return Row(k)->transform().find("itemGo/seeBtn")->sceneObject().activeSelf(); }
};

// The excerpt has at most seven rows: the top three, then the player with the nearest neighbours.
// For the fifth of 30 the ranks are 1, 2, 3, a gap, then 4, 5, 6, which puts the player in excerpt
// row 5. For the last of 30 the window shifts to 28, 29, 30 and the player is in row 6. The first
// of 30 needs no gap and gets ranks 1 to 7.
TEST_F(UIRankingWindowTest, TheExcerptFollowsThePlayersPlaceOnTheBoard) {
  struct Case {
    const char* label;
    int size;
    int at;
    std::vector<std::string> marks;
    int playerRow;
  };
  const Case cases[] = {
      {"first of 30", 30, 0, {"medal1", "medal2", "medal3", "4", "5", "6", "7"}, 0},
      {"fifth of 30", 30, 4, {"medal1", "medal2", "medal3", "gap", "4", "5", "6"}, 5},
      {"last of 30", 30, 29, {"medal1", "medal2", "medal3", "gap", "28", "29", "30"}, 6},
      {"a board of 3 shows 3", 3, 1, {"medal1", "medal2", "medal3"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    StartPastGuide();
    Board(c.size, c.at);
    Open();
    for (size_t k = 0; k < c.marks.size(); ++k) {
      SCOPED_TRACE(k);
      EXPECT_EQ(RankMark(static_cast<int>(k)), c.marks[k]);
      if (c.marks[k] == "gap") continue;
      EXPECT_EQ(PlayerRow(static_cast<int>(k)), static_cast<int>(k) == c.playerRow);
      EXPECT_EQ(SeeButton(static_cast<int>(k)), static_cast<int>(k) != c.playerRow) << "no see button for me";
    }
    // Asking for the row after the last expected one pins the length: row 7 must be absent on the
    // long boards and row 3 on the board of 3.
    EXPECT_EQ(Row(static_cast<int>(c.marks.size())), nullptr) << "no row past the excerpt";
    game.reset();
  }
}

TEST_F(UIRankingWindowTest, ARivalsLevelIsWatchedOnTheRivalPageAndLeft) {
  StartPastGuide();
  const int maps = MapMgr::Instance()->maxMapId;
  // The expected "LV.5" is a level within one round of the maps, so a round has to be longer than
  // 5.
  ASSERT_GT(maps, 5);
  Board(30, 10, static_cast<float>(2 * maps + 6));  // row 1 (Bot 1) is at level 2 x maps + 5
  Open();
  EXPECT_EQ(Name(1), "Bot 1");
  EXPECT_EQ(Row(1)->transform().find("itemGo/leveText")->sceneObject().getComponent<engine::Text>()->text(),
            "Lv." + std::to_string(2 * maps + 5));
  // Every row is named "item", so the tap goes to where row 1's button shows.
  auto see =
      harness().tapAt(AutoPlayTaps::ScreenPointOf(Row(1)->transform().find("itemGo/seeBtn")->sceneObject()));
  harness().runFor(0.5f);
  ASSERT_EQ(ui().CurrentPage()->sceneObject().name(), "UIRankGamePage")
      << see.hitPath << " / " << see.clickedPath;
  EXPECT_EQ(GameCtrl::Instance()->m_gameModel, GameModel::rank);
  // The controller keeps the full level while the page splits it: 2 x maps + 5 is two whole rounds
  // and level 5 of the next, shown as "LV.5" and "Rebirth 3".
  EXPECT_EQ(GameCtrl::Instance()->m_rankModelLv, 2 * maps + 5);
  auto text = [this](std::string_view path) {
    return ui().CurrentPage()->transform().find(path)->sceneObject().getComponent<engine::Text>()->text();
  };
  EXPECT_EQ(text("top/lvTxt"), "LV.5");
  EXPECT_EQ(text("top/nameTxt"), "Bot 1");
  EXPECT_EQ(text("top/bornTxt"), "Rebirth 3");
  harness().tap(engine::scenePath(ui().CurrentPage()->transform().find("top/backBtn")->sceneObject()));
  harness().runFor(0.5f);
  EXPECT_EQ(ui().CurrentPage()->sceneObject().name(), "UIMainPage_Skin1");
  EXPECT_EQ(GameCtrl::Instance()->m_gameModel, GameModel::pve);
}

TEST_F(UIRankingWindowTest, ClosingBringsTheMainPagesItemsBackTwice) {
  StartPastGuide();
  Board(30, 4);
  int back = 0, results = 0;
  // Only an event carrying the pair (true, false) counts as the items coming back; other item
  // animations are ignored.
  Listener items = Listener::lambda([&back](BaseEventArgs& args) {
    auto* two = dynamic_cast<EventArgsTwo<bool, bool>*>(&args);
    if (two && two->param1 && !two->param2) ++back;
  });
  Listener closed = Listener::lambda([&results](BaseEventArgs&) { ++results; });
  // Both listeners are in place before Open, so the counts cover the opening as well as the
  // closing.
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_ItemAnimation, items);
  EventDispatcher::Instance()->AddListener(EnumEventType::Event_Close_ResultWindow, closed);
  Open();
  Tap("bg/closeBtn");
  harness().runFor(0.5f);
  EXPECT_NE(TopName(), "UIRankingWindow");
  EXPECT_EQ(back, 2);
  EXPECT_EQ(results, 0) << "the game's opening is not a result window's";
  // The listeners refer to counters local to this test, so they have to leave the dispatcher
  // before it returns.
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_MainPage_ItemAnimation, items);
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Close_ResultWindow, closed);
}

}  // namespace
}  // namespace windowstest
