// The air-vehicle build window, opened as the main page's build button opens it and worked by taps and
// holds: pieces go in one per firing of the held button, a completed vehicle sends "build" and opens the
// income popup once, the next vehicle follows, and every way out gives the battle its time back.
#include <gtest/gtest.h>

#include "../WindowFixture.h"
#include "engine/ui/Slider.h"
#include "ui/UIPrefabPath.h"
#include "windows/build/UIBuildWindow.h"

namespace windowstest {
namespace {

// The tests prepare the player's pieces and vehicles, open the build window over the restarted
// game and read the outcome from its texts, the player data and the analytics calls.
// OpenWithPieces does the preparing inside StartPastGuide, before that quits and restarts the
// game, so start-up logic such as unlocking the next vehicle sees the changes. `more` runs after
// the piece count is set and may override it. While the window is open the battle's time scale is
// 0, so waits and holds here depend on time that isn't scaled.
class UIBuildWindowTest : public WindowFixture {
 protected:
  void OpenWithPieces(int pieces, const std::function<void(Player&)>& more = {}) {
    StartPastGuide(1s, [pieces, more](Player& p) {
      p.buildPieceCount = pieces;
      if (more) more(p);
    });
    ui().OpenPopup<UIBuildWindow>(UIPrefabPath::UI_BuildWindow);
    harness().runFor(0.5f);
    ASSERT_EQ(TopName(), "UIBuildWindow");
  }
};

TEST_F(UIBuildWindowTest, AHeldAddButtonWithExactlyEnoughPiecesBuildsOnceAndTheNextVehicleFollows) {
  OpenWithPieces(10);
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f) << "the battle stops while building";
  EXPECT_EQ(TextOf("bg/curIdText"), "1");
  EXPECT_EQ(TextOf("bg/nextIdText"), "2");
  EXPECT_EQ(TextOf("bg/processText"), "0.0%");
  EXPECT_EQ(TextOf("bg/moneyText"), "1200/H") << "no vehicle in force yet";
  // Vehicle 1 takes ten pieces, and three seconds are longer than ten firings need. The surplus
  // time tests that the held button stops at completion.
  Hold("bg/addpieceBtn", 3.f);
  EXPECT_EQ(player().buildPieceCount, 0);
  EXPECT_TRUE(game->players().IsAirVehicleComplete(1));
  EXPECT_EQ(Analytics("build"), 1) << "held on after completion, the button adds and sends nothing more";
  harness().runFor(1.f);
  EXPECT_EQ(TopName(), "UIBuildOfflineWindow") << "one income popup";
  // The old figure is what the window showed before the build. The new one becomes the window's
  // own figure once the popup is confirmed.
  EXPECT_EQ(TextOf("bg/moneyText_new"), "2400/H");
  EXPECT_EQ(TextOf("bg/moneyText_old"), "1200/H");
  EXPECT_TRUE(game->players().IsAirVehicleUnlock(2)) << "unlocked once the popup has opened";
  Tap("bg/confirmBtn");
  harness().runFor(0.5f);
  ASSERT_EQ(TopName(), "UIBuildWindow");
  EXPECT_EQ(TextOf("bg/curIdText"), "2");
  EXPECT_EQ(TextOf("bg/moneyText"), "2400/H");
  EXPECT_EQ(TextOf("bg/diamondText"), "1/H");
  EXPECT_EQ(TextOf("bg/pieceCountText"), "0");
}

TEST_F(UIBuildWindowTest, APartlyFilledVehicleShowsItsShareAndItsSlots) {
  OpenWithPieces(3);
  // Long enough for three firings, which use up all the pieces: 3 of 10 give the 30.0% and the
  // slider's 0.3.
  Hold("bg/addpieceBtn", 0.35f);
  EXPECT_EQ(game->players().GetAirVehicleFilledPieceCount(1), 3);
  EXPECT_EQ(TextOf("bg/processText"), "30.0%");
  auto* slider = Part("bg/processSlider")->getComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.3f);
  engine::SceneObject* slots = Part("bg/airList/Viewport/Content/item/icon/map_1");
  ASSERT_NE(slots, nullptr);
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(slots->transform().getChild(i)->sceneObject().activeSelf(), i < 3) << "slot " << i;
  Hold("bg/addpieceBtn", 0.5f);
  EXPECT_EQ(game->players().GetAirVehicleFilledPieceCount(1), 3) << "no pieces: nothing but the refresh";
}

TEST_F(UIBuildWindowTest, TheHomeButtonClosesAndGivesTheBattleItsTimeBack) {
  OpenWithPieces(0);
  ASSERT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
  Tap("bg/homeBtn");
  harness().runFor(0.5f);
  ASSERT_NE(UIController::getInstance(), nullptr);
  EXPECT_NE(TopName(), "UIBuildWindow");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(UIBuildWindowTest, TheBackKeyClosesAndGivesTheBattleItsTimeBackToo) {
  OpenWithPieces(0);
  harness().runFor(1.f);  // the launcher takes a back press in the first 0.7 s as the second of a quit
  harness().pressBack();
  harness().runFor(0.5f);
  ASSERT_NE(UIController::getInstance(), nullptr);
  EXPECT_NE(TopName(), "UIBuildWindow");
  EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.f);
}

TEST_F(UIBuildWindowTest, BrowsingShowsOlderVehiclesWithoutTheAddButtonAndTheLockedNextOne) {
  OpenWithPieces(0, [](Player& p) {
    // Both the filled count and the flag are set, so the saved vehicle is consistent: ten pieces
    // in and complete.
    p.unlockAirVehicleDic.at(1)->filledPieceCount = 10;
    p.unlockAirVehicleDic.at(1)->complete = true;
  });
  // The start-up unlocked vehicle 2 after the complete vehicle 1.
  EXPECT_EQ(TextOf("bg/curIdText"), "2");
  EXPECT_TRUE(Shows("bg/addpieceBtn"));
  EXPECT_TRUE(Shows("bg/rightBtn")) << "the locked preview of vehicle 3";
  Tap("bg/rightBtn");
  // The browsing ends one vehicle past the current one, so with vehicle 2 in work the right button
  // disappears at 3.
  EXPECT_FALSE(Shows("bg/rightBtn"));
  EXPECT_TRUE(Shows("bg/addpieceBtn")) << "the preview is no complete vehicle";
  // Two steps back from the preview: 3 to 2, then 2 to 1, where the left button disappears.
  Tap("bg/leftBtn");
  Tap("bg/leftBtn");
  EXPECT_FALSE(Shows("bg/leftBtn"));
  EXPECT_FALSE(Shows("bg/addpieceBtn")) << "vehicle 1 is complete";
}

TEST_F(UIBuildWindowTest, TheLastVehicleShowsMaxAndItsCompletionOpensNothing) {
  OpenWithPieces(30, [](Player& p) {
    for (int id = 1; id <= 4; ++id) {
      auto v = std::make_shared<PlayerAirVehicle>();
      v->id = id;
      v->complete = true;
      // Vehicle 1 is already in the dictionary, so an entry is added just for the ids that are
      // missing. The line after marks the stored entry complete, whether it is old or new.
      if (!p.unlockAirVehicleDic.containsKey(id)) p.unlockAirVehicleDic.add(id, v);
      p.unlockAirVehicleDic.at(id)->complete = true;
    }
  });
  ASSERT_EQ(TextOf("bg/curIdText"), "5");
  EXPECT_EQ(TextOf("bg/nextIdText"), "Max");
  // With vehicles 1 to 4 complete, the start-up has made 5 the current one. The 30 pieces and four
  // seconds are enough to finish it.
  Hold("bg/addpieceBtn", 4.f);
  EXPECT_TRUE(game->players().IsAirVehicleComplete(5));
  EXPECT_EQ(Analytics("build"), 1);
  // A second for an income popup to come up, so that its absence means something.
  harness().runFor(1.f);
  EXPECT_EQ(TopName(), "UIBuildWindow") << "no income popup after the last vehicle";
  EXPECT_FALSE(game->players().IsAirVehicleUnlock(6));
}

}  // namespace
}  // namespace windowstest
