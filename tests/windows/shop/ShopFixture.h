#pragma once
// The game started on the shipped data with the store and ad doubles, the shop opened over the first
// page as its openers open it; the cases then act by taps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/Long2.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"

class ShopFixture : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    testsupport::GameHarnessOptions options;
    options.platform = java;
    options.store = store;
    game = std::make_unique<testsupport::GameHarness>(std::move(options));
    Settle();
  }
  void TearDown() override {
    game.reset();
    engine::Log::resetForTests();
  }

  Player& player() { return game->players().player(); }
  // The store's and the platform's answers arrive at frame begins.
  void Settle() { game->harness().steps(4); }
  UIShopPopup* OpenShop() {
    UIShopPopup* shop = UIController::Instance()->OpenPopup<UIShopPopup>(UIPrefabPath::UI_ShopPopup);
    game->harness().runFor(0.5f);
    return shop;
  }
  // A tap at the centre of what the open screen `root` shows at `path`.
  engine::testing::TapResult Tap(engine::Behaviour& root, const std::string& path) {
    engine::Transform* target = root.transform().find(path);
    EXPECT_NE(target, nullptr) << path;
    if (!target) return {};
    auto result = game->harness().tapAt(game->harness().screenPointOf(target->sceneObject()));
    game->harness().steps(2);
    return result;
  }

  std::shared_ptr<device::GamePlayerDouble> java = std::make_shared<device::GamePlayerDouble>();
  std::shared_ptr<device::StoreClientDouble> store = std::make_shared<device::StoreClientDouble>();
  std::unique_ptr<testsupport::GameHarness> game;
};
