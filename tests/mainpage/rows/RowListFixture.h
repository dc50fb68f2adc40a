#pragma once
// The game as it starts, with one bottom-tab list of a kind of row laid over the first page, the way the
// main page's tab hosts it (tests/fixtures/rows: make_row_lists.py writes the lists from the rows the
// screen generator describes). Tests set the player up, open the list and tap what it shows.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetLoader.h"
#include "core/EventDispatcher.h"
#include "core/Listener.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClientDouble.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIController.h"

namespace rowstest {

class RowListFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    const std::filesystem::path source(QUARNFELL_SOURCE_DIR);
    for (const auto& entry : std::filesystem::directory_iterator(source / "assets"))
      std::filesystem::create_directory_symlink(entry.path(), assets.path() / entry.path().filename());
    std::filesystem::create_directory_symlink(source / "tests/fixtures/rows/Tests", assets.path() / "Tests");
    testsupport::GameHarnessOptions options;
    options.engine.assetsRoot = assets.path().string();
    options.platform = java;
    options.store = store;
    game = std::make_unique<testsupport::GameHarness>(std::move(options));
    game->harness().step();
    java->clear();
  }
  void TearDown() override {
    for (auto& [type, listener] : watched) EventDispatcher::Instance()->RemoveListener(type, listener);
    game.reset();
  }

  PlayerMgr& Players() { return game->players(); }
  Player& player() { return Players().player(); }
  engine::testing::EngineHarness& harness() { return game->harness(); }

  // Lays the list ("CannonList", "PowerList", "PropList", "ShopList") over the current page with `rows`
  // rows, as the tab does when it opens.
  ScrollRectEx& OpenList(const std::string& name, int rows) {
    auto tpl = Foundation::AssetLoader::Load<engine::Template>("Tests/Rows/" + name);
    EXPECT_TRUE(tpl) << name;
    UIController* ui = UIController::Instance();
    engine::Transform* parent = ui && ui->CurrentPage() ? &ui->CurrentPage()->transform() : nullptr;
    engine::SceneObject* made = engine::instantiate(*tpl, parent);
    list = made->transform().find("List")->sceneObject().getComponent<ScrollRectEx>();
    Refill(rows);
    return *list;
  }
  // The tab filled again for `rows` rows. The rows are clones of one template; each is named after its
  // index here so that a path names one of them.
  void Refill(int rows) {
    list->UpdateContne(rows);
    for (const auto& item : list->Items())
      if (ScrollRectItem* row = item.get())
        row->sceneObject().setName(engine::text::format("Row{0}", row->Index()));
    harness().step();
  }
  // The path of row `index`'s child below the page ("" for the row itself).
  std::string Row(int index, const std::string& child = "") const {
    ScrollRectItem* row = list->GetScrollItemByIndex(index);
    EXPECT_TRUE(row) << "no row " << index;
    if (!row) return "";
    std::string path;
    for (engine::Transform* t = &row->transform(); t; t = t->parent()) {
      path = t->sceneObject().name() + (path.empty() ? "" : "/" + path);
      if (!t->parent()) break;
    }
    return child.empty() ? path : path + "/" + child;
  }
  template <class T>
  T* RowAs(int index) {
    ScrollRectItem* row = list->GetScrollItemByIndex(index);
    return row ? dynamic_cast<T*>(row) : nullptr;
  }
  engine::SceneObject* Find(const std::string& path) { return harness().find(path); }
  bool Shown(const std::string& path) {
    engine::SceneObject* o = FindAny(path);
    return o && o->activeInHierarchy();
  }
  // Inactive objects too.
  engine::SceneObject* FindAny(const std::string& path) {
    auto slash = path.find('/');
    engine::SceneObject* root = engine::SceneObject::find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* child = root->transform().find(path.substr(slash + 1));
    return child ? &child->sceneObject() : nullptr;
  }
  std::string TextOf(const std::string& path) {
    engine::SceneObject* o = FindAny(path);
    engine::Text* text = o ? o->getComponent<engine::Text>() : nullptr;
    return text ? text->text() : "<no text>";
  }
  // Taps a shown button and lets a frame pass.
  void Tap(const std::string& path) {
    ASSERT_TRUE(Shown(path)) << path << " is not shown";
    harness().tap(path);
    harness().step();
  }
  // The popup of that type over the page, or null.
  template <class T>
  T* Popup() {
    engine::SceneObject* canvas = engine::SceneObject::find("UICanvas");
    return canvas ? Below<T>(canvas->transform()) : nullptr;
  }
  template <class T>
  static T* Below(engine::Transform& root) {
    for (int i = 0; i < root.childCount(); ++i) {
      engine::Transform* child = root.getChild(i);
      if (!child || !child->sceneObject().activeSelf()) continue;
      if (T* found = child->sceneObject().getComponent<T>()) return found;
      if (T* deeper = Below<T>(*child)) return deeper;
    }
    return nullptr;
  }
  void Watch(EnumEventType type, std::function<void(BaseEventArgs&)> fn) {
    watched.emplace_back(type,
                         EventDispatcher::Instance()->AddListener(type, Listener::lambda(std::move(fn))));
  }
  void CompleteGuideStep(GuideType step) {
    player().hadGuideIds.push_back(std::make_shared<GuidePlayer>(GuidePlayer{step, true}));
  }
  std::vector<std::string> Analytics(const std::string& name) {
    std::vector<std::string> out;
    for (const auto& call : java->callsTo("TAEventPropertie"))
      if (!call.args.empty() && call.args[0] == name) out.push_back(call.args.size() > 1 ? call.args[1] : "");
    return out;
  }

  testsupport::TempDir assets;
  std::shared_ptr<device::GamePlayerDouble> java = std::make_shared<device::GamePlayerDouble>();
  std::shared_ptr<device::StoreClientDouble> store = std::make_shared<device::StoreClientDouble>();
  std::unique_ptr<testsupport::GameHarness> game;
  ScrollRectEx* list = nullptr;
  std::vector<std::pair<EnumEventType, Listener>> watched;
};

}  // namespace rowstest
