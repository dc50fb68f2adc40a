// The strip's other views of the chapter on the main page: the bar behind the cells, the check-point
// bubbles and the older cells, over the shipped 12-map table (bosses at 4, 8 and 12).
#include <string>
#include <vector>

#include "data/tables/MapMgr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "mainpage/levelstrip/UIMainPageLvItem.h"
#include "mainpage/page/MainPageFixture.h"

namespace mainpagetest {
namespace {

constexpr const char* kStrip = "topRect/lvBoxs/";

class LevelStripViewsTest : public MainPageFixture {
 protected:
  void StartAtLevel(int level) {
    StartOnMainPage([level](Player& p) { p.pveLv = level; });
    ASSERT_EQ(MapMgr::Instance()->maxMapId, 12);
  }
  float SliderValue() {
    return Find(std::string(kStrip) + "levelSlider")->getComponent<engine::Slider>()->value();
  }
  // The bubbles and the older cells are off on the shipped page; a screen that carries them turns them on.
  void TurnOn(const char* group) { Find(std::string(kStrip) + group)->setActive(true); }
  std::string Bubble(int i) { return std::string(kStrip) + "checkPoints/checkPoint" + std::to_string(i); }
  std::string OldCell(const char* place) { return std::string(kStrip) + "oldLvItems/oldLvItem" + place; }
  UIMainPageLvItem& OldCellItem(const char* place) {
    return *Find(OldCell(place))->getComponent<UIMainPageLvItem>();
  }
  void LevelUp() { game->players().AddPveLv(1); }
};

TEST_F(LevelStripViewsTest, TheBarMovesInThirdsThroughTheChapterAndFillsOnTheTablesLastMap) {
  struct Case {
    int level;
    float value;
  };
  const Case cases[] = {{1, 0.f}, {2, 1.f / 3.f},  {3, 2.f / 3.f},  {4, 1.f}, {5, 0.f},
                        {9, 0.f}, {10, 1.f / 3.f}, {11, 2.f / 3.f}, {12, 1.f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StartAtLevel(c.level);
    EXPECT_FLOAT_EQ(SliderValue(), c.value);
    game.reset();
  }
}

TEST_F(LevelStripViewsTest, TheBarFollowsALevelUpAndStandsStillInTheNextLife) {
  StartAtLevel(4);
  LevelUp();
  EXPECT_FLOAT_EQ(SliderValue(), 0.f) << "level 5 starts the next chapter";
  game.reset();
  StartAtLevel(12);
  LevelUp();
  EXPECT_FLOAT_EQ(SliderValue(), 1.f) << "level 13 is the second life: the bar stays full";
}

TEST_F(LevelStripViewsTest, TheBubblesShowTheChapterOrTheTablesLastFourMaps) {
  struct Case {
    int level;
    std::vector<std::string> texts;  // "" for a boss bubble
    int current;                     // the enlarged bubble, -1 for none
  };
  const Case cases[] = {{5, {"5", "6", "7", ""}, 0},
                        {10, {"9", "10", "11", ""}, 1},    // 12 - 9 leaves no room for a chapter
                        {13, {"9", "10", "11", ""}, -1}};  // a later life shows the last four maps
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StartAtLevel(c.level);
    TurnOn("checkPoints");
    for (int i = 0; i < 4; ++i) {
      const bool boss = c.texts[static_cast<size_t>(i)].empty();
      EXPECT_EQ(Shown(Bubble(i) + "/checkText"), !boss) << i;
      EXPECT_EQ(Shown(Bubble(i) + "/bossIcon"), boss) << i;
      if (!boss) {
        EXPECT_EQ(TextOf(Bubble(i) + "/checkText"), c.texts[static_cast<size_t>(i)]) << i;
      }
      EXPECT_FLOAT_EQ(Find(Bubble(i))->transform().localScale().x, i == c.current ? 1.15f : 1.f) << i;
    }
    game.reset();
  }
}

TEST_F(LevelStripViewsTest, TheArrowsAreBlueUpToThePlayersLevelAndFollowALevelUp) {
  StartAtLevel(6);
  TurnOn("checkPoints");
  auto arrow = [&](int i) { return Find(Bubble(i) + "/nextJian")->getComponent<engine::Image>()->color(); };
  // The template's blue is given in bytes (0, 210, 255): each part above 1 acts as 1.
  EXPECT_FLOAT_EQ(arrow(0).r, 0.f);
  EXPECT_FLOAT_EQ(arrow(0).g, 1.f);
  EXPECT_FLOAT_EQ(arrow(1).r, 0.f) << "the player's own level is reached";
  EXPECT_FLOAT_EQ(arrow(2).r, 1.f) << "level 7 is still ahead";
  LevelUp();
  EXPECT_FLOAT_EQ(arrow(2).r, 0.f);
  EXPECT_FLOAT_EQ(Find(Bubble(2))->transform().localScale().x, 1.15f);
  EXPECT_FLOAT_EQ(Find(Bubble(1))->transform().localScale().x, 1.f);
}

TEST_F(LevelStripViewsTest, TheOlderCellsShowTheLevelsAroundThePagesLastLevel) {
  struct Case {
    int level;                       // the player's and the page's last level
    std::vector<std::string> texts;  // "" for a boss cell
  };
  const Case cases[] = {{1, {"1", "2", "3", ""}},
                        {6, {"5", "6", "7", ""}},
                        {12, {"10", "11", "", "1"}}};  // on the last map the cells run on into map 1
  const char* places[] = {"Left", "Center", "Right", "SecRight"};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    StartAtLevel(c.level - 1 > 0 ? c.level - 1 : 1);
    if (c.level > 1) LevelUp();
    ASSERT_EQ(Page()->LastLv(), c.level);
    TurnOn("oldLvItems");
    for (int i = 0; i < 4; ++i) {
      UIMainPageLvItem& cell = OldCellItem(places[i]);
      cell.InitData();
      const bool boss = c.texts[static_cast<size_t>(i)].empty();
      EXPECT_EQ(Shown(OldCell(places[i]) + "/lvText"), !boss) << places[i];
      EXPECT_EQ(Find(OldCell(places[i]) + "/bossImg")->getComponent<engine::Image>()->enabled(), boss)
          << places[i];
      if (!boss) {
        EXPECT_EQ(TextOf(OldCell(places[i]) + "/lvText"), c.texts[static_cast<size_t>(i)]) << places[i];
      }
      const bool current = cell.CurLv() == c.level;
      EXPECT_FLOAT_EQ(Find(OldCell(places[i]))->transform().localScale().x, current ? 1.f : 0.8f)
          << places[i];
    }
    game.reset();
  }
}

TEST_F(LevelStripViewsTest, TheOlderCellsSlideOnePlaceLeftAndTheLeftmostWrapsToTheRight) {
  StartAtLevel(5);
  LevelUp();  // the page's last level is 6
  TurnOn("oldLvItems");
  const char* places[] = {"Left", "Center", "Right", "SecRight"};
  for (const char* place : places) OldCellItem(place).InitData();
  for (const char* place : places) OldCellItem(place).MoveAnimation();
  Play(0.4f);
  EXPECT_EQ(OldCellItem("Left").Place(), MainPageLvType::Left) << "the slide waits half a second";
  Play(1.4f);
  EXPECT_EQ(OldCellItem("Left").Place(), MainPageLvType::SecRight);
  EXPECT_EQ(OldCellItem("Center").Place(), MainPageLvType::Left);
  EXPECT_EQ(OldCellItem("Right").Place(), MainPageLvType::Center);
  EXPECT_EQ(OldCellItem("SecRight").Place(), MainPageLvType::Right);
  // Each now stands where the next cell to its left stood, the old leftmost on the strip's last place.
  EXPECT_EQ(Find(OldCell("Left"))->transform().localPosition(), Page()->GetLvItemVec(3));
  EXPECT_EQ(Find(OldCell("Center"))->transform().localPosition(), Page()->GetLvItemVec(0));
  EXPECT_EQ(Find(OldCell("Right"))->transform().localPosition(), Page()->GetLvItemVec(1));
  EXPECT_EQ(OldCellItem("Left").CurLv(), 8) << "redrawn on its new place around the last level";
  EXPECT_EQ(OldCellItem("Center").CurLv(), 5);
}

}  // namespace
}  // namespace mainpagetest
