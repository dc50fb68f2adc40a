// Pictures of the four tab lists in English, Simplified Chinese and Thai, for a person to look at: run
// with --gtest_also_run_disabled_tests; they land in build/rows-shots/.
#include <filesystem>

#include "RowListFixture.h"
#include "core/Long2.h"
#include "data/tables/IAPProductMgr.h"
#include "ui/Language.h"
#include "ui/LanguageCtrl.h"

namespace rowstest {
namespace {

class RowShots : public RowListFixture {};

TEST_F(RowShots, DISABLED_EveryListInThreeLanguages) {
  const std::filesystem::path out = std::filesystem::path(QUARNFELL_SOURCE_DIR) / "build/rows-shots";
  std::filesystem::create_directories(out);
  CompleteGuideStep(GuideType::OpenPopup_201);
  CompleteGuideStep(GuideType::UnlockBattery_103);
  player().ballDecks.clear();
  // Levels 10, 3 and 1 put a cannon at its top, one midway and a new one into the same picture,
  // next to the kinds not owned.
  player().ballDecks.set(BallType::general, 10);
  player().ballDecks.set(BallType::shot, 3);
  player().ballDecks.set(BallType::laser, 1);
  Players().LoadPlayerBall();
  // The order of all kinds is rebuilt from the decks here, so this must come before the row counts
  // below are read from allBallDecks.
  Players().InitPlayerAllBall();
  player().money = Foundation::Long2(30000);
  player().diamond = Foundation::Long2(15);
  player().props[1]->state = PropUseState::Using;
  player().props[1]->useTime = Players().Now();
  struct Shot {
    const char* list;
    int rows;
  };
  const Shot lists[] = {
      {"CannonList", static_cast<int>(player().allBallDecks.size())},
      {"PowerList", static_cast<int>(player().powers.size())},
      {"PropList", static_cast<int>(player().props.size())},
      {"ShopList", static_cast<int>(IAPProductMgr::Instance()->IAPProductConfigs().size())}};
  const std::pair<Language, const char*> languages[] = {
      {Language::English, "en"}, {Language::ChineseSimplified, "zh"}, {Language::Thai, "th"}};
  for (const auto& [language, tag] : languages) {
    // The language is set before the lists are opened, so each list is filled in it.
    LanguageCtrl::Instance()->SetLanguage(language);
    for (const Shot& shot : lists) {
      OpenList(shot.list, shot.rows);
      harness().runFor(0.3f);
      EXPECT_TRUE(harness().screenshot((out / (std::string(shot.list) + "-" + tag + ".png")).string()));
      // The parent is the root that OpenList instantiated. Destroying it takes the whole list
      // away, so the next one isn't laid over it, and the pointer is cleared because its target is
      // gone.
      engine::Object::destroyImmediate(&list->transform().parent()->sceneObject());
      list = nullptr;
    }
  }
}

}  // namespace
}  // namespace rowstest
