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
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "support/GameHarness.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/shop/UIShopPopup.h"
#include "windows/shop/UIShopPopupCoinItem.h"

class ShopFixture : public ::testing::Test {
 public:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    java = std::make_shared<device::GamePlayerDouble>();
    store = std::make_shared<device::StoreClientDouble>();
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
  // The shown cell selling the goods row `goodsId`; null when no cell shows it.
  engine::SceneObject* CellOf(UIShopPopup& shop, int goodsId) {
    for (auto* cell : shop.sceneObject().getComponentsInChildren<UIShopPopupCoinItem>())
      if (cell->Goods() && cell->Goods()->id == goodsId) return &cell->sceneObject();
    return nullptr;
  }
  void TapObject(engine::SceneObject* target) {
    ASSERT_NE(target, nullptr);
    game->harness().tapAt(game->harness().screenPointOf(*target));
    game->harness().steps(2);
  }
  int AnalyticsEvents(const std::string& key) const {
    int n = 0;
    for (const auto& call : java->callsTo("TAEventPropertie")) n += !call.args.empty() && call.args[0] == key;
    return n;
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

  // Fresh for every start of the fixture, so that a table's rows share nothing.
  std::shared_ptr<device::GamePlayerDouble> java;
  std::shared_ptr<device::StoreClientDouble> store;
  std::unique_ptr<testsupport::GameHarness> game;
};
