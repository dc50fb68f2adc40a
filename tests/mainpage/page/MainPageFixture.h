#pragma once
// The game started for a player past guide step 103, so that the launcher opens the main page and the
// battle runs under it; the page is reached as the player sees it, by its objects' paths.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "data/player/PlayerMgr.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "mainpage/page/UIMainPage.h"
#include "support/GameHarness.h"
#include "ui/LanguageCtrl.h"
#include "ui/UIController.h"

namespace mainpagetest {

using namespace std::chrono_literals;

inline constexpr auto kStart = std::chrono::sys_days(std::chrono::year(2024) / 3 / 4) + 9h;
inline constexpr float kFrame = 1.f / 60.f;
inline constexpr const char* kPage = "UICanvas/UIContent/UIMainPage_Skin1";

class MainPageFixture : public ::testing::Test {
 protected:
  void SetUp() override { engine::Log::setConsoleOutput(false); }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  // Starts a new player, finishes step 103, lets `prepare` change the record, and starts again on it.
  void StartOnMainPage(std::function<void(Player&)> prepare = {},
                       testsupport::GameHarnessOptions options = {}) {
    options.engine.utcStart = kStart;
    game = std::make_unique<testsupport::GameHarness>(options);
    auto step = std::make_shared<GuidePlayer>();
    step->guideType = GuideType::UnlockBattery_103;
    step->isComplete = true;
    player().hadGuideIds.push_back(step);
    if (prepare) prepare(player());
    game->quit();
    game->restart();
    ASSERT_NE(Page(), nullptr) << "the launcher opens the main page";
  }

  Player& player() { return game->players().player(); }
  engine::testing::EngineHarness& h() { return game->harness(); }
  UIMainPage* Page() {
    UIController* ui = UIController::Instance();
    return ui ? dynamic_cast<UIMainPage*>(ui->CurrentPage()) : nullptr;
  }
  // An object of the page by its path under the page's root.
  engine::SceneObject* Find(const std::string& path) { return h().find(std::string(kPage) + "/" + path); }
  bool Shown(const std::string& path) {
    engine::SceneObject* go = Find(path);
    return go && go->activeInHierarchy();
  }
  std::string TextOf(const std::string& path) {
    engine::SceneObject* go = Find(path);
    engine::Text* text = go ? go->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text>";
  }
  engine::testing::TapResult Tap(const std::string& path) { return h().tap(std::string(kPage) + "/" + path); }
  void Play(float seconds) {
    for (float t = 0.f; t < seconds - 1e-4f; t += kFrame) h().step(kFrame);
  }
  // The page in English, Chinese and Thai, each after `settle` seconds: "<prefix>en.png" and so on.
  void ShotsInThreeLanguages(const std::filesystem::path& folder, const std::string& prefix, float settle) {
    struct Shot {
      Language language;
      const char* name;
    };
    for (const Shot& shot : {Shot{Language::English, "en"}, Shot{Language::ChineseSimplified, "zh"},
                             Shot{Language::Thai, "th"}}) {
      LanguageCtrl::Instance()->SetLanguage(shot.language);
      Play(settle);
      EXPECT_TRUE(h().screenshot((folder / (prefix + shot.name + ".png")).string()));
    }
  }

  std::unique_ptr<testsupport::GameHarness> game;
};

}  // namespace mainpagetest
