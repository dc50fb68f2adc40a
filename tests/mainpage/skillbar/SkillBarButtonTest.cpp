// The skill bar as a player meets it: rows of eight buttons over the player's skills, a tap that casts and
// the cooldown on the network clock, the lock hints, the rival's buttons that cast by themselves, and the
// guide's highlight. Everything happens by taps on the shown buttons and time steps.
#include <algorithm>
#include <chrono>

#include "SkillBarHostFixture.h"
#include "battle/props/PropCtrl.h"
#include "data/tables/NewBornSkillConfig.h"
#include "data/tables/SkillMgr.h"
#include "ui/UIDepth.h"

namespace skillbartest {
namespace {

using State = SkillUseState;

// Both helpers can run more than once in a test. OneReadySkill builds a new record each time, so a
// skill left cooling by an earlier case does not reach the next one.
class SkillBarButtonTest : public SkillBarHostFixture {
 protected:
  // A second rebirth skill: the shipped table has one.
  void AddRebirthRow(SkillType type, int unlockMapId) {
    // The row covers level 1 alone and borrows the name id and icon that the big laser's button
    // shows, which is why a meteorites button later reads as the giant laser.
    auto row = std::make_shared<NewBornSkillConfig>();
    row->type = type;
    row->lv = 1;
    row->nameId = 1108;
    row->cd = 19.f;
    row->icon = "skill_bigLaser";
    row->unlockMapId = unlockMapId;
    // The dictionary entry is replaced while the flat list below grows. Both hold the same row
    // object, so a lookup by type and a walk over the list agree.
    SkillMgr::Instance()->skillConfigDictNewBorn[type] = {row};
    SkillMgr::Instance()->skillConfigsNewBorn.push_back(row);
  }
  // Split shot ready in button 0, on a running fight.
  void OneReadySkill() {
    // The skills go in before ShowBar, because ShowBar works out its row count from the lists the
    // player owns at that moment.
    SetSkills({Skill(SkillType::split, State::None)}, {}, {});
    ShowBar();
    RunUntilFighting();
  }
};

// Six skills fill one row in the order normal, rebirth, store, whatever their lock state, and the
// last two buttons of the eight stay hidden.
TEST_F(SkillBarButtonTest, ThreeNormalTwoRebirthAndOneStoreSkillFillTheFirstSixButtons) {
  AddRebirthRow(SkillType::meteorites, 30);
  SetSkills({Skill(SkillType::split, State::None), Skill(SkillType::cluster, State::Lock, 0),
             Skill(SkillType::through, State::Lock, 0)},
            {Skill(SkillType::bigLaser, State::Lock, 0), Skill(SkillType::meteorites, State::None)},
            {Skill(SkillType::ufo, State::Lock, 0)});
  ShowBar();
  struct Shows {
    bool shown;
    const char* icon;  // empty: locked, the lock shows instead
    std::string name;
  };
  // Button 3 is the real big laser, locked behind a rebirth. Button 4 is the added meteorites row,
  // ready, and shows the borrowed name and icon.
  const Shows expected[] = {
      {true, "skill_split", "Split shot"},
      {true, "", "Unlocked at level 3"},
      {true, "", "Unlocked at level 6"},
      {true, "", "Rebirth 2"},
      {true, "skill_bigLaser", "Giant laser"},
      {true, "", "Purchase only"},
      {false, "", ""},
      {false, "", ""},
  };
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    const Shows& b = expected[k];
    // A wrong visibility ends the test here, before the lines below read the parts of a button
    // that may not be there.
    ASSERT_EQ(Shown(Button(k)), b.shown);
    if (!b.shown) continue;
    const bool locked = std::string(b.icon).empty();
    EXPECT_EQ(Shown(Button(k) + "/lock"), locked);
    EXPECT_EQ(Shown(Button(k) + "/icon"), !locked);
    // A locked button shows no icon, so there is a sprite to compare for the ready ones alone.
    if (!locked) {
      EXPECT_EQ(Find(Button(k) + "/icon")->getComponent<engine::Image>()->sprite(),
                AssetHelper::GetSkillIcon(b.icon));
    }
    EXPECT_EQ(Name(k), b.name);
    EXPECT_EQ(NameIsWhite(k), !locked) << "ready names are white, hints black";
    EXPECT_FLOAT_EQ(Gauge(k), locked ? 0.f : 1.f);
  }
}

// Rows are rounded up: 0 skills need none, 8 fill one exactly, and the ninth opens a second.
TEST_F(SkillBarButtonTest, NineSkillsTakeTwoRows) {
  EXPECT_EQ(UISkillPanelItem::RowCount(0), 0);
  EXPECT_EQ(UISkillPanelItem::RowCount(8), 1);
  EXPECT_EQ(UISkillPanelItem::RowCount(9), 2);
  std::vector<std::shared_ptr<SkillUse>> normal;
  // The same kind nine times over: the bar counts entries, so duplicates are not merged.
  for (int i = 0; i < 9; ++i) normal.push_back(Skill(SkillType::split, State::None));
  SetSkills(normal, {}, {});
  ShowBar();
  ScrollRectEx* list = Find(kBar)->getComponent<ScrollRectEx>();
  ASSERT_EQ(list->Items().size(), 2u);
  // Hidden buttons still exist in their row, so the active ones are counted over both rows: 8 in
  // the first and 1 in the second.
  int shown = 0;
  for (const auto& row : list->Items())
    for (const auto& button : static_cast<UISkillPanelItem*>(row.get())->SkillItems())
      shown += button->sceneObject().activeSelf() ? 1 : 0;
  EXPECT_EQ(shown, 9);
}

// The cooldown is the row's time multiplied by one less the share: 19 x (1 - 0.2) = 15.2 s, shown
// as 00:15 just after the tap.
TEST_F(SkillBarButtonTest, ATapCastsOnceAndTheCooldownIsTheRowsLessTheSkillPropsShare) {
  struct Case {
    float cut;
    float cooldown;  // split shot's level-1 row: 19 s
    const char* justAfter;
  };
  const Case cases[] = {{0.f, 19.f, "00:19"}, {0.2f, 15.2f, "00:15"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    // The case before ended with a second cast and left its skill in use, so the new record is
    // what makes this one ready again.
    OneReadySkill();
    PropCtrl::Instance()->SkillCutCd = c.cut;
    // The listener lives for one pass of the loop, so its count starts at zero for each case.
    Heard casts(EnumEventType::Event_MainPage_UseSkill);
    Tap(0);
    EXPECT_EQ(casts.kinds, std::vector<SkillType>{SkillType::split});
    EXPECT_EQ(player().skills[0]->state, State::Using) << "the saved record";
    EXPECT_EQ(Name(0), c.justAfter);
    EXPECT_FALSE(NameIsWhite(0));
    EXPECT_LT(Gauge(0), 0.05f);

    // Half the cooldown is 9.5 s in the first case and 7.6 s in the second, and the gauge stands
    // near the middle in both.
    Play(c.cooldown / 2);
    EXPECT_NEAR(Gauge(0), 0.5f, 0.02f) << "the gauge fills as the cooldown runs";
    Tap(0);
    EXPECT_EQ(casts.count, 1) << "a cooling skill does nothing";

    // This stops about 0.2 s short of the end and the next Play goes about 0.1 s past it. The
    // margins leave room for Play running whole frames, which can add a little time to each call.
    Play(c.cooldown / 2 - 0.2f);
    EXPECT_EQ(player().skills[0]->state, State::Using);
    Play(0.3f);
    EXPECT_EQ(player().skills[0]->state, State::None);
    EXPECT_EQ(Name(0), "Split shot");
    EXPECT_TRUE(NameIsWhite(0));
    EXPECT_FLOAT_EQ(Gauge(0), 1.f);
    Tap(0);
    EXPECT_EQ(casts.count, 2) << "ready again";
    PropCtrl::Instance()->SkillCutCd = 0.f;
  }
}

// After 5 s away just under 14 of the 19 s are left once the start-up frames have run, and the
// label rounds down to 00:13. After 60 s the cooldown is long over and filling the bar makes the
// saved record ready.
TEST_F(SkillBarButtonTest, ACooldownRunsOnWhileTheGameIsClosed) {
  struct Case {
    std::chrono::seconds away;
    bool ready;
    const char* name;
  };
  const Case cases[] = {{std::chrono::seconds(5), false, "00:13"},
                        {std::chrono::seconds(60), true, "Split shot"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.away.count());
    OneReadySkill();
    Tap(0);
    ASSERT_EQ(player().skills[0]->state, State::Using);
    // The restart loads the player anew and brings a fresh host page, so the bar has to be shown
    // again and player() is called afresh instead of being kept in a reference.
    Relaunch(c.away);
    ShowBar();
    EXPECT_EQ(player().skills[0]->state, c.ready ? State::None : State::Using);
    EXPECT_EQ(Name(0), c.name);
    EXPECT_EQ(NameIsWhite(0), c.ready);
  }
}

// One listener spans both taps, the first before the fight begins and the second after it was
// left, so a cast from either would show in the final count. The record staying ready proves that
// no cooldown began.
TEST_F(SkillBarButtonTest, TapsOutsideTheFightDoNothing) {
  SetSkills({Skill(SkillType::split, State::None)}, {}, {});
  ShowBar();
  ASSERT_NE(Game().GetGameState(), GameState::start) << "the map is still coming in";
  Heard casts(EnumEventType::Event_MainPage_UseSkill);
  Tap(0);
  RunUntilFighting();
  BaseEventArgs exit(EnumEventType::Event_Game_Exit);
  EventDispatcher::Instance()->TriggerEvent(exit);
  ASSERT_NE(Game().GetGameState(), GameState::start);
  Tap(0);
  EXPECT_EQ(casts.count, 0);
  EXPECT_EQ(player().skills[0]->state, State::None);
}

// The rival's row is filled with the kinds it has unlocked and all skills of the tables. Here
// cluster alone is unlocked, so button 1 casts and split shot in button 0 stays locked.
TEST_F(SkillBarButtonTest, ARivalsButtonsIgnoreTapsAndCastEachReadySkillByThemselves) {
  RunUntilFighting();
  Heard casts(EnumEventType::Event_MainPage_UseSkill);
  Game().m_gameModel = GameModel::rank;
  // ShowBar is not called in this test: the row already in the list's content is filled directly.
  auto* row =
      Find(std::string(kBar) + "/Viewport/Content/UISkillPanelItem")->getComponent<UISkillPanelItem>();
  row->InitRankData({SkillType::cluster}, SkillMgr::Instance()->GetAllSkill());
  EXPECT_EQ(Name(1), "Cluster");
  EXPECT_FALSE(Shown(Button(0) + "/icon")) << "split shot is the rival's locked one";
  EXPECT_EQ(Shown(Button(6)), false) << "the tables hold six skills";

  Tap(1);
  EXPECT_EQ(casts.count, 0) << "no tap listener";
  // The two waits close in on the half second: nothing has been cast by 0.45 s, and by 0.55 s the
  // cast has happened.
  Play(0.45f);
  EXPECT_EQ(casts.count, 0);
  Play(0.1f);
  EXPECT_EQ(casts.kinds, std::vector<SkillType>{SkillType::cluster}) << "deployed 0.5 s after it was ready";
  Play(19.6f);
  EXPECT_EQ(casts.count, 2) << "again once the cooldown ran out";

  // A deploy that meets no fight waits for one.
  Play(10.f);
  // The fight ends while the second cooldown still runs, and the 15 s that follow bring no third
  // cast. Once a fight starts again the waiting skill is cast within 0.55 s.
  BaseEventArgs exit(EnumEventType::Event_Game_Exit);
  EventDispatcher::Instance()->TriggerEvent(exit);
  Play(15.f);
  EXPECT_EQ(casts.count, 2);
  BaseEventArgs start(EnumEventType::Event_Game_Start);
  EventDispatcher::Instance()->TriggerEvent(start);
  Play(0.55f);
  EXPECT_EQ(casts.count, 3);
  // The mode was set by hand on the game controller, so it is put back. The checks in this test
  // are EXPECTs, which lets a failed one still reach this line.
  Game().m_gameModel = GameModel::pve;
}

TEST_F(SkillBarButtonTest, ALockedStoreSkillOpensTheShopOnceTheGuidesStep103IsDone) {
  struct Case {
    bool step103Done;
    bool shop;
  };
  // The order of the cases matters: the finished guide step is added to the player and not taken
  // out again, so the case without it comes first.
  for (const Case c : {Case{false, false}, Case{true, true}}) {
    SCOPED_TRACE(c.step103Done);
    if (c.step103Done)
      player().hadGuideIds.push_back(
          std::make_shared<GuidePlayer>(GuidePlayer{GuideType::UnlockBattery_103, true}));
    SetSkills({Skill(SkillType::cluster, State::Lock, 0)}, {}, {Skill(SkillType::ufo, State::Lock, 0)});
    ShowBar();
    RunUntilFighting();
    // Button 0 is a locked normal skill and button 1 the locked store skill. Both are tapped
    // before the one check, so without the guide step neither may open the shop.
    Tap(0);
    Tap(1);
    Step();
    EXPECT_EQ(engine::SceneObject::find("UIShopPopup") != nullptr, c.shop);
  }
}

TEST_F(SkillBarButtonTest, TheGuidesStep102LiftsTheFirstNormalSkillsButtonUntilItIsTapped) {
  SetSkills({Skill(SkillType::split, State::None), Skill(SkillType::cluster, State::None)}, {}, {});
  ShowBar();
  RunUntilFighting();
  std::vector<engine::Transform*> pointedAt;
  // Other guide steps and other argument types are passed over, so the vector holds just the
  // transforms sent for step 102.
  auto token = EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_Guide_MainPageClickGuide, Listener::lambda([&pointedAt](BaseEventArgs& a) {
        auto* at = dynamic_cast<EventArgsTwo<GuideType, engine::Transform*>*>(&a);
        if (at && at->param1 == GuideType::ClickKill_102) pointedAt.push_back(at->param2);
      }));
  // A different guide step goes out first, to show that the buttons answer to step 102 and not to
  // the event alone.
  EventArgsOne<GuideType> other(EnumEventType::Event_Guide_ClickSkill, GuideType::UnlockBattery_103);
  EventDispatcher::Instance()->TriggerEvent(other);
  EXPECT_TRUE(pointedAt.empty());
  EventArgsOne<GuideType> step(EnumEventType::Event_Guide_ClickSkill, GuideType::ClickKill_102);
  EventDispatcher::Instance()->TriggerEvent(step);
  // The page's own bar shows the same skills: each split shot button answers, no cluster button does.
  auto pointed = [&pointedAt](int k) {
    // Buttons are compared by address, since the answers of two bars are mixed in the vector and
    // this must pick out the host page's button.
    return std::find(pointedAt.begin(), pointedAt.end(), &Find(Button(k))->transform()) != pointedAt.end();
  };
  ASSERT_TRUE(pointed(0));
  EXPECT_FALSE(pointed(1));
  UIDepth* depth = Find(Button(0))->getComponent<UIDepth>();
  ASSERT_NE(depth, nullptr);
  EXPECT_EQ(depth->SortingOrder(), 15);
  EXPECT_EQ(Find(Button(1))->getComponent<UIDepth>(), nullptr);

  Tap(0);
  Step();
  EXPECT_EQ(Find(Button(0))->getComponent<UIDepth>(), nullptr) << "the cast takes the highlight away";
  // The lambda holds a reference to the local pointedAt, so the listener comes off before that
  // vector goes.
  EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_Guide_MainPageClickGuide, token);
}

TEST_F(SkillBarButtonTest, AnUnlockedSkillsIconPopsInFromLarge) {
  SetSkills({Skill(SkillType::split, State::None)}, {}, {});
  ShowBar();
  EventArgsOne<SkillType> unlock(EnumEventType::Event_MainPage_UnlockSkillAnim, SkillType::split);
  EventDispatcher::Instance()->TriggerEvent(unlock);
  engine::Transform& icon = Find(Button(0) + "/icon")->transform();
  EXPECT_FLOAT_EQ(icon.localScale().x, 0.f) << "hidden until the burst's pop";
  // Going frame by frame catches the first frame on which the icon is visible, when its scale is
  // still exactly 1.8; a longer wait would land somewhere in the shrink. The 3 s limit keeps a pop
  // that does not come from looping forever.
  for (float waited = 0.f; icon.localScale().x == 0.f && waited < 3.f; waited += 1.f / 60.f) Step();
  EXPECT_FLOAT_EQ(icon.localScale().x, 1.8f);
  Play(0.6f);
  EXPECT_FLOAT_EQ(icon.localScale().x, 1.f);
}

TEST_F(SkillBarButtonTest, ASkillWithoutATableRowIsLeftOutWithOneError) {
  SetSkills({Skill(SkillType::volcano, State::None), Skill(SkillType::split, State::None)}, {}, {});
  // Messages from the boot are dropped first, so the count covers what showing the bar logs.
  engine::Log::clearRecorded();
  ShowBar();
  // Split shot is second in the player's list but takes button 0: the skipped entry leaves no gap.
  EXPECT_EQ(Name(0), "Split shot");
  EXPECT_FALSE(Shown(Button(1)));
  int errors = 0;
  for (const engine::LogEntry& e : engine::Log::recorded())
    if (e.level == engine::LogLevel::Error && e.text.find("skill bar") != std::string::npos) ++errors;
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(player().skills.size(), 2u) << "the entry stays in the record";
}

}  // namespace
}  // namespace skillbartest
