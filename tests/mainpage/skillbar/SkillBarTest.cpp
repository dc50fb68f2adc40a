// The skill bar's rule for one owned skill on a fought level at fixed 1/60 s frames: when a tap casts,
// what a cast does, and when the cooldown on the network clock makes the skill ready again.
#include <chrono>
#include <map>

#include "battle/SkillFixture.h"
#include "battle/props/PropCtrl.h"
#include "battle/skills/EraseSender.h"
#include "mainpage/skillbar/SkillBarSkill.h"

namespace battletest {
namespace {

constexpr float kFrame = 1.f / 60.f;

class SkillBarTest : public SkillFixture {
 protected:
  void SetUp() override {
    SkillFixture::SetUp();
    StartSkills();
    EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_UseSkill,
                                             Listener::lambda([this](BaseEventArgs& args) {
                                               auto* use = dynamic_cast<EventArgsOne<SkillType>*>(&args);
                                               casts.push_back(use ? use->param1 : SkillType::none);
                                             }));
  }

  // A ready skill of that kind whose level-1 row cools down for cd seconds.
  std::shared_ptr<SkillUse> Owned(SkillType kind, float cd) {
    SetRow(kind, 10.f, 20.f)->cd = cd;
    return std::make_shared<SkillUse>(SkillUse{kind, 1, Players().Now(), SkillUseState::None});
  }
  int UseSkillSteps() { return Players().player().useProp_daily; }
  // Steps frames until `seconds` have passed.
  void Play(float seconds) {
    for (float t = 0.f; t < seconds; t += kFrame) harness->step(kFrame);
  }

  std::vector<SkillType> casts;
};

TEST_F(SkillBarTest, ACastMarksTheSkillInUseCountsTheTaskAndRaisesItsKindOnce) {
  auto use = Owned(SkillType::through, 10.f);
  SkillBarSkill skill(use);
  const int steps = UseSkillSteps();
  ASSERT_TRUE(skill.Tap());
  EXPECT_EQ(use->state, SkillUseState::Using);
  EXPECT_EQ(use->useTime, Players().Now());
  EXPECT_EQ(UseSkillSteps(), steps + 1);
  EXPECT_EQ(casts, std::vector<SkillType>{SkillType::through});
  EXPECT_EQ(Active<BaseSkillModel>().size(), 1u) << "the skill controller deployed it";
  EXPECT_FLOAT_EQ(skill.Cooldown(), 10.f);

  EXPECT_FALSE(skill.Tap()) << "a skill in use does nothing";
  EXPECT_EQ(casts.size(), 1u);
  EXPECT_EQ(UseSkillSteps(), steps + 1);

  Game().m_gameModel = GameModel::rank;
  auto rival = Owned(SkillType::timing, 10.f);
  SkillBarSkill rivalSkill(rival);
  ASSERT_TRUE(rivalSkill.Tap());
  EXPECT_EQ(UseSkillSteps(), steps + 1) << "the rank mode counts no task";
}

TEST_F(SkillBarTest, TheCooldownIsTheRowsLessTheSkillPropsShareOnTheNetworkClock) {
  struct Case {
    float cut;
    float cd;
    float stillCooling;  // seconds after the cast
    float readyBy;
  };
  // The tick looks every 0.05 s, so the end shows within that much. The kind places nothing, so that the
  // casts cannot win the level.
  const Case cases[] = {{0.f, 10.f, 9.95f, 10.06f}, {0.5f, 10.f, 4.95f, 5.06f}, {0.2f, 10.f, 7.95f, 8.06f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cut);
    PropCtrl::Instance()->SkillCutCd = c.cut;
    auto use = Owned(SkillType::elect, c.cd);
    SkillBarSkill skill(use);
    ASSERT_TRUE(skill.Tap());
    EXPECT_FLOAT_EQ(skill.Cooldown(), c.cd * (1.f - c.cut));
    Play(c.stillCooling);
    EXPECT_EQ(use->state, SkillUseState::Using);
    EXPECT_FALSE(skill.Tap());
    Play(c.readyBy - c.stillCooling);
    EXPECT_EQ(use->state, SkillUseState::None);
    EXPECT_FLOAT_EQ(skill.Rest(), 0.f);
    EXPECT_TRUE(skill.Tap()) << "ready again";
  }
}

TEST_F(SkillBarTest, ThePausedGameStillCoolsDownAndAClosedGamesCooldownRunsOn) {
  auto use = Owned(SkillType::elect, 10.f);
  SkillBarSkill skill(use);
  ASSERT_TRUE(skill.Tap());
  engine::Time::setTimeScale(0.f);  // the level-end window, an advertisement
  Play(10.1f);
  EXPECT_EQ(use->state, SkillUseState::None) << "real time, not game time";
  engine::Time::setTimeScale(1.f);

  // The record's use time from an earlier run: a fill reads what is left on the network clock.
  use->state = SkillUseState::Using;
  use->useTime = Players().Now() - std::chrono::seconds(4);
  SkillBarSkill later(use);
  later.Fill();
  EXPECT_EQ(use->state, SkillUseState::Using);
  EXPECT_NEAR(later.Rest(), 6.f, 0.02f);
  use->useTime = Players().Now() - std::chrono::seconds(11);
  SkillBarSkill muchLater(use);
  muchLater.Fill();
  EXPECT_EQ(use->state, SkillUseState::None) << "ran out while the game was closed";
}

TEST_F(SkillBarTest, NoCastOutsideTheFight) {
  struct Case {
    const char* name;
    std::function<void()> leave;  // from the fight to the state
  };
  const Case cases[] = {
      {"none: the next map scales in", [this] { Game().Init(2); }},
      {"next: the level is won",
       [] {
         BaseEventArgs next(EnumEventType::Event_Game_Next);
         EventDispatcher::Instance()->TriggerEvent(next);
       }},
      {"exit",
       [] {
         BaseEventArgs exit(EnumEventType::Event_Game_Exit);
         EventDispatcher::Instance()->TriggerEvent(exit);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game().Init(1);
    RunUntilFighting();
    c.leave();
    ASSERT_NE(Game().GetGameState(), GameState::start);
    const int steps = UseSkillSteps();
    auto use = Owned(SkillType::through, 10.f);
    SkillBarSkill skill(use);
    EXPECT_FALSE(skill.Tap());
    EXPECT_EQ(use->state, SkillUseState::None);
    EXPECT_EQ(UseSkillSteps(), steps);
    EXPECT_TRUE(casts.empty());
  }
}

TEST_F(SkillBarTest, TheBarListsTheNormalThenTheRebirthThenTheStoreSkills) {
  Player p;
  auto skill = [](SkillType t) {
    return std::make_shared<SkillUse>(SkillUse{t, 1, {}, SkillUseState::None});
  };
  p.skills = {skill(SkillType::split), skill(SkillType::cluster)};
  p.skillsNewBorn = {skill(SkillType::bigLaser)};
  p.skillsIAP = {skill(SkillType::ufo)};
  std::vector<SkillType> order;
  for (const auto& use : SkillBarSkill::BarSkills(p)) order.push_back(use->typeId);
  EXPECT_EQ(order, (std::vector<SkillType>{SkillType::split, SkillType::cluster, SkillType::bigLaser,
                                           SkillType::ufo}));
}

// The split shot's own erase and its three bombs' erases, each once, all reported as the split's.
TEST_F(SkillBarTest, TheErasesOfACastsObjectsAndTheirBombsNameItsKind) {
  std::map<SkillType, int> erasesBy;
  EventDispatcher::Instance()->AddListener(
      EnumEventType::Event_BossSkill_BombTrigger,
      Listener::lambda([&erasesBy](BaseEventArgs&) { ++erasesBy[EraseSender::Current()]; }));
  SkillBarSkill skill(Owned(SkillType::split, 10.f));
  ASSERT_TRUE(skill.Tap());
  ASSERT_TRUE(harness->runUntil(
      [] { return ActiveSkills().empty() && engine::SceneObject::findAllWithTag("Bomb").empty(); }, 10.f));
  EXPECT_EQ(erasesBy, (std::map<SkillType, int>{{SkillType::split, 4}}));
  EXPECT_EQ(EraseSender::Current(), SkillType::none) << "nothing is left marked";
}

}  // namespace
}  // namespace battletest
