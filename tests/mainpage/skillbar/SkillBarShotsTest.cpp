// Not a check: writes the skill bar and the upgrade cells as the player sees them, in English, Chinese and
// Thai, to build/skillbar-shots (run with --gtest_also_run_disabled_tests to look at them).
#include <filesystem>

#include "SkillBarHostFixture.h"
#include "battle/props/PropCtrl.h"
#include "mainpage/rows/UISkillUpPanelSkillItem.h"
#include "ui/LanguageCtrl.h"

namespace skillbartest {
namespace {

using State = SkillUseState;

class SkillBarShotsTest : public SkillBarHostFixture {};

TEST_F(SkillBarShotsTest, DISABLED_WritesTheSkillBarScreens) {
  const std::filesystem::path out = std::filesystem::path(QUARNFELL_BINARY_DIR) / "../skillbar-shots";
  std::filesystem::create_directories(out);
  SetSkills({Skill(SkillType::split, State::None, 2), Skill(SkillType::cluster, State::Lock, 0),
             Skill(SkillType::through, State::None, 5), Skill(SkillType::laserStar, State::None, 1)},
            {Skill(SkillType::bigLaser, State::Lock, 0)}, {Skill(SkillType::ufo, State::Lock, 0)});
  RunUntilFighting();
  ShowBar();
  ShowUpgradeList(4);
  Find(kCell)->getComponent<UISkillUpPanelSkillItem>()->InitData(player().skills[0]);
  Tap(3);  // one cooling
  Play(4.f);
  for (auto [language, name] :
       {std::pair{Language::English, "en"}, std::pair{Language::ChineseSimplified, "zh"},
        std::pair{Language::Thai, "th"}}) {
    LanguageCtrl::Instance()->SetLanguage(language);
    Step();
    EXPECT_TRUE(harness().screenshot((out / (std::string("skillbar-") + name + ".png")).string()));
  }
}

}  // namespace
}  // namespace skillbartest
