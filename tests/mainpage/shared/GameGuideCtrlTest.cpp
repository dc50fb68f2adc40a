// The guide's progress over the player's records and the shipped guide order: the current step, which
// steps count as finished, which may be finished unstarted, and the step shown on a registered guide page.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/player/PlayerMgr.h"
#include "data/tables/GuideMgr.h"
#include "engine/core/Log.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/MainPageGuideSteps.h"
#include "support/GameHarness.h"

namespace {

using G = GuideType;

// A guide page that only notes the steps it is asked to show.
class StepRecorder : public MainPageGuideSteps {
 public:
  // Steps in the order the guide asked for them, repeats included.
  std::vector<int> shown;
  // The callback handed over with this step is ignored, so nothing that waits for it goes on.
  void PlayGuideClickMap_101(std::function<void()>) override { shown.push_back(101); }
  void PlayGuideClickKill_102() override { shown.push_back(102); }
  void PlayGuideUnlockBattery_103() override { shown.push_back(103); }
  void PlayGuideOpenPopup_201() override { shown.push_back(201); }
  void PlayGuideOpenBatteryPanel_202() override { shown.push_back(202); }
  void PlayGuideUpBattery_203() override { shown.push_back(203); }
  void PlayGuidePopupUnlickBattery_204() override { shown.push_back(204); }
  void PlayGuideUpPower_205() override { shown.push_back(205); }
  void PlayGuideOpenAllUI_301() override { shown.push_back(301); }
  void PlayGuideUseBoomProp_302() override { shown.push_back(302); }
};

class GameGuide : public ::testing::Test {
 protected:
  // The records are cleared after the game has started, so a step recorded during the start cannot
  // count in a test.
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    game = std::make_unique<testsupport::GameHarness>();
    records().clear();
  }
  // A page registered by a test is a local that is already gone by now, so the guide's pointer to
  // it is cleared before the game shuts down.
  void TearDown() override {
    GameGuideCtrl::Instance()->SetMainPageGuide(nullptr);
    game.reset();
    engine::Log::resetForTests();
  }

  // Returns the live list by reference: clearing it or adding to it changes what the guide sees at
  // once.
  static SharedList<GuidePlayer>& records() { return PlayerMgr::Instance()->player().hadGuideIds; }
  // Appends without any check, which lets a test build lists that hold unknown ids or steps out of
  // order.
  static void Add(G type, bool complete) {
    records().push_back(std::make_shared<GuidePlayer>(GuidePlayer{type, complete}));
  }
  // Last by position in the table, which need not be the highest step number.
  static GameGuideCtrl& guide() { return *GameGuideCtrl::Instance(); }
  // The shipped order's last step.
  static G LastStep() { return static_cast<G>(GuideMgr::Instance()->GuideConfigs().back()->id); }

  std::unique_ptr<testsupport::GameHarness> game;
};

TEST_F(GameGuide, ANewPlayerIsOnTheFirstStepWithNothingFinished) {
  EXPECT_EQ(guide().GetCurGuideType(), G::ClickMap_101);
  for (G step : {G::ClickMap_101, G::UnlockBattery_103, G::OpenPopup_201, G::UseBoomProp_302})
    EXPECT_FALSE(guide().CheckComplete(step)) << static_cast<int>(step);
}

TEST_F(GameGuide, TheCurrentStepFollowsTheLastRecordAdded) {
  struct Case {
    const char* what;
    // Step and finished flag, in the order the records are added.
    std::vector<std::pair<G, bool>> records;
    G current;
  };
  // In the third case 205 is unfinished, but 201 was added later and is finished, so the answer is
  // the row after 201. In the fourth, 150 is skipped and the search falls back to 102, which is
  // unfinished and so stays current.
  const Case cases[] = {
      {"a started step stays current",
       {{G::ClickMap_101, true}, {G::ClickKill_102, false}},
       G::ClickKill_102},
      {"a finished step hands over to the next row", {{G::ClickMap_101, true}}, G::ClickKill_102},
      {"the last record wins over a higher step before it",
       {{G::UpPower_205, false}, {G::OpenPopup_201, true}},
       guide().GetNextGuideType(G::OpenPopup_201)},
      {"a step the table does not know is passed over",
       {{G::ClickKill_102, false}, {G(150), true}},
       G::ClickKill_102},
      {"only unknown steps: a new player", {{G(999), false}}, G::ClickMap_101},
      {"the finished last row leaves no step", {{LastStep(), true}}, G::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases share the one live list, so each starts from an empty one.
    records().clear();
    for (auto [type, complete] : c.records) Add(type, complete);
    EXPECT_EQ(guide().GetCurGuideType(), c.current);
  }
}

TEST_F(GameGuide, TheNextStepIsTheFollowingRowOfTheTable) {
  const auto& rows = GuideMgr::Instance()->GuideConfigs();
  // The check below reads the second row, so the test stops here if the table is shorter.
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(guide().GetNextGuideType(G(rows[0]->id)), G(rows[1]->id));
  EXPECT_EQ(guide().GetNextGuideType(LastStep()), G::None);
  // An unknown step gives None just as the last row does, so None alone does not tell the two
  // apart.
  EXPECT_EQ(guide().GetNextGuideType(G(999)), G::None);
}

TEST_F(GameGuide, OnlyThreeStepsMayBeFinishedWithoutHavingStarted) {
  struct Case {
    G step;
    bool appended;
  };
  // Three steps that are accepted and two that are not; the refused ones must leave the list
  // empty.
  for (Case c :
       {Case{G::OpenPopup_201, true}, Case{G::OpenBatteryPanel_202, true}, Case{G::UseBoomProp_302, true},
        Case{G::OpenAllUI_301, false}, Case{G::UnlockBattery_103, false}}) {
    SCOPED_TRACE(static_cast<int>(c.step));
    records().clear();
    // With no records there is nothing to mark, so finishing has to append a record that is
    // already complete, or do nothing.
    guide().OverGuide(c.step);
    EXPECT_EQ(records().size(), c.appended ? 1u : 0u);
    EXPECT_EQ(guide().CheckComplete(c.step), c.appended);
  }
}

TEST_F(GameGuide, FinishingAStartedStepMarksItsFirstRecordOnce) {
  guide().PlayGuideByType(G::ClickKill_102);
  // Starting the same step again must not add a second record.
  guide().PlayGuideByType(G::ClickKill_102);
  ASSERT_EQ(records().size(), 1u);
  // A start is recorded as unfinished; only OverGuide below turns the flag.
  EXPECT_FALSE(guide().CheckComplete(G::ClickKill_102));
  guide().OverGuide(G::ClickKill_102);
  EXPECT_TRUE(guide().CheckComplete(G::ClickKill_102));
  // The existing record was marked, and no finished one was added beside it.
  EXPECT_EQ(records().size(), 1u);
}

TEST_F(GameGuide, AStepIsShownOnTheRegisteredGuidePageOnly) {
  guide().PlayGuideByType(G::ClickMap_101);  // no page open: recorded, not shown
  StepRecorder page;
  // From here on the guide has a page to show steps on. It is given the address of a local, which
  // lives until the test ends.
  guide().SetMainPageGuide(&page);
  // PlayGuide shows a step without recording it: ten steps pass through here, and the list does
  // not grow.
  for (G step :
       {G::ClickMap_101, G::ClickKill_102, G::UnlockBattery_103, G::OpenPopup_201, G::OpenBatteryPanel_202,
        G::UpBattery_203, G::PopupUnlickBattery_204, G::UpPower_205, G::OpenAllUI_301, G::UseBoomProp_302})
    guide().PlayGuide(step);
  guide().PlayGuideByType(G::None);  // recorded, and nothing to show
  // 101 appears once although it was played twice, because no page was registered the first time.
  EXPECT_EQ(page.shown, (std::vector<int>{101, 102, 103, 201, 202, 203, 204, 205, 301, 302}));
  // The two records come from the PlayGuideByType calls, one for 101 and one for None.
  EXPECT_EQ(records().size(), 2u);
}

}  // namespace
