/*
 * Boots the whole game for each test and gives it short calls to own skills, fill the lists, tap
 * and read back what is shown. A test normally calls SetSkills, then ShowBar, then taps and plays
 * time, and reads buttons by their scene path. Player data and screen both live in the running
 * game, so after a relaunch the data comes from the save and the lists must be shown again. Heard
 * stands beside the fixture and records events while it is in scope.
 */
#pragma once
// The game as it boots, with a test page over the main page that hosts the skill bar's list, a skill
// upgrade list and the fixed upgrade cell, each from the shipped templates (tests/fixtures/skillbar). The
// fixture sizes the lists as a hosting page does; everything else happens by taps and time steps.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/flow/GameCtrl.h"
#include "core/BaseEventArgs.h"
#include "core/EventDispatcher.h"
#include "data/player/PlayerMgr.h"
#include "data/tables/AssetHelper.h"
#include "engine/asset/Assets.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "mainpage/skillbar/UISkillPanelItem.h"
#include "support/GameHarness.h"
#include "support/RunProgram.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIController.h"

namespace skillbartest {

// Scene paths in the form Find takes: the root object's name, then the way down through its
// children.
inline constexpr const char* kHost = "UICanvas/UIContent/SkillBarHost";
inline constexpr const char* kBar = "UICanvas/UIContent/SkillBarHost/SkillList";
inline constexpr const char* kUpList = "UICanvas/UIContent/SkillBarHost/SkillUpList";
inline constexpr const char* kCell = "UICanvas/UIContent/SkillBarHost/UISkillUpPanelSkillItem";

// Makes an owned record with its use time left at the default. Callers pass level 0 for a locked
// skill.
inline std::shared_ptr<SkillUse> Skill(SkillType type, SkillUseState state, int lv = 1) {
  auto use = std::make_shared<SkillUse>();
  use->typeId = type;
  use->lv = lv;
  use->state = state;
  return use;
}

// The ASSERTs inside these helpers leave the helper and not the test: the failure is recorded and
// the test body goes on.
class SkillBarHostFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    const std::filesystem::path source(QUARNFELL_SOURCE_DIR);
    // The shipped assets are linked entry by entry into a temporary root, so test templates can
    // sit beside them without touching the source tree.
    for (const auto& entry : std::filesystem::directory_iterator(source / "assets"))
      std::filesystem::create_directory_symlink(entry.path(), assets_.path() / entry.path().filename());
    // An entry of the same name among the shipped assets would make this call throw.
    std::filesystem::create_directory_symlink(source / "tests/fixtures/skillbar/Tests",
                                              assets_.path() / "Tests");
    options_.engine.assetsRoot = assets_.path().string();
    Boot();
  }

  void Boot() {
    game = std::make_unique<testsupport::GameHarness>(options_);
    AddHost();
  }
  // Quits and starts again `later` seconds on, with the save the quit wrote.
  void Relaunch(std::chrono::seconds later) {
    // The time is read while the game still runs, and the later start time is set between the quit
    // and the restart. That gap is what a running cooldown sees as time away.
    const engine::DateTime now = Players().Now();
    game->quit();
    game->options().engine.utcStart = now + later;
    game->restart();
    AddHost();
  }
  // The host is not part of the game's own page, so it is added after each start. The step gives
  // the new objects a first frame before a test uses them.
  void AddHost() {
    auto host = engine::Assets::load<engine::Template>("Tests/SkillBar/SkillBarHost");
    ASSERT_TRUE(host);
    engine::instantiate(*host, UIController::getInstance()->UIContent(), false);
    Step();
  }

  PlayerMgr& Players() { return game->players(); }
  Player& player() { return Players().player(); }
  engine::testing::EngineHarness& harness() { return game->harness(); }
  GameCtrl& Game() { return *GameCtrl::Instance(); }
  void Step(float dt = 1.f / 60.f) { harness().step(dt); }
  // Runs whole 1/60 s frames until their sum reaches the time asked for, so it can run about a
  // frame over. Zero seconds run no frame.
  void Play(float seconds) {
    for (float t = 0.f; t < seconds; t += 1.f / 60.f) Step();
  }
  void RunUntilFighting() {
    ASSERT_TRUE(harness().runUntil([this] { return Game().GetGameState() == GameState::start; }, 20.f));
  }

  // What a hosting page does: one row of the bar per eight skills, each with a cell.
  void ShowBar() {
    // The count comes from the skills owned now, so SetSkills has to come first: nine skills give
    // two rows.
    const int rows = UISkillPanelItem::RowCount(static_cast<int>(UISkillPanelItem::BarSkills().size()));
    ScrollRectEx* list = Find(kBar)->getComponent<ScrollRectEx>();
    // Set to the full row count before the update, so the list holds an item for each row, not
    // just for a part of them.
    list->viewCount = rows;
    list->UpdateContne(rows);
    Step();
  }
  void ShowUpgradeList(int count) {
    ScrollRectEx* list = Find(kUpList)->getComponent<ScrollRectEx>();
    list->viewCount = count;
    list->UpdateContne(count);
    Step();
  }
  // Replaces all three lists but leaves a bar already on screen as it is until ShowBar runs.
  void SetSkills(std::vector<std::shared_ptr<SkillUse>> normal,
                 std::vector<std::shared_ptr<SkillUse>> rebirth,
                 std::vector<std::shared_ptr<SkillUse>> store) {
    player().skills = std::move(normal);
    player().skillsNewBorn = std::move(rebirth);
    player().skillsIAP = std::move(store);
  }

  // Splits at the first slash: for kHost the root is UICanvas and the rest,
  // UIContent/SkillBarHost, is looked up below it. A missing root or child gives null, and Name,
  // NameIsWhite and Gauge use the result unchecked, so they need a button that exists.
  static engine::SceneObject* Find(const std::string& path) {
    const auto slash = path.find('/');
    engine::SceneObject* root = engine::SceneObject::find(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* child = root->transform().find(path.substr(slash + 1));
    return child ? &child->sceneObject() : nullptr;
  }
  // Button k of the bar's first row.
  static std::string Button(int k) {
    return std::string(kBar) + "/Viewport/Content/UISkillPanelItem/SkillItem" + std::to_string(k);
  }
  static std::string Name(int k) {
    return Find(Button(k) + "/nameText")->getComponent<engine::Text>()->text();
  }
  static bool NameIsWhite(int k) {
    // One channel is enough to tell the white of a ready name from the black of a hint.
    return Find(Button(k) + "/nameText")->getComponent<engine::Text>()->color().r > 0.5f;
  }
  static float Gauge(int k) {
    return Find(Button(k) + "/cdImg")->getComponent<engine::Image>()->fillAmount();
  }
  // A missing object counts as not shown, and so does an active one under a hidden parent.
  static bool Shown(const std::string& path) {
    engine::SceneObject* o = Find(path);
    return o && o->activeInHierarchy();
  }
  void Tap(int k) { harness().tap(Button(k)); }
  // A tap at the centre of an object that a path cannot tell from its siblings (a list's clones).
  void TapObject(engine::SceneObject* target) {
    ASSERT_TRUE(target);
    // The canvases are placed before the position is read, so that the point matches the current
    // layout. The centre then goes from the object's own space to the world and on to the screen.
    engine::UiSystem::current()->placeRootCanvases();
    const engine::RectTransform* rect = target->rectTransform();
    const engine::Vector2 centre = rect->rect().center();
    const engine::Vector3 world = rect->transformPoint(engine::Vector3(centre.x, centre.y, 0.f));
    engine::Canvas* canvas = target->getComponentInParent<engine::Canvas>();
    harness().tapAt(engine::ui::worldToScreenPoint(canvas ? canvas->eventCamera() : nullptr, world));
  }

  // Members are destroyed in reverse order, so the game goes before the folder it loads its assets
  // from.
  testsupport::TempDir assets_;
  testsupport::GameHarnessOptions options_;
  std::unique_ptr<testsupport::GameHarness> game;
};

// Every kind a listener was told of, in order.
class Heard {
 public:
  // The listener captures this object's address, so a Heard has to stay where it was made. The
  // count rises on every event of the type, while kinds grows just for those that carry a skill
  // type.
  explicit Heard(EnumEventType type) : type_(type) {
    token_ =
        EventDispatcher::Instance()->AddListener(type, Listener::lambda([this](BaseEventArgs& a) {
                                                   if (auto* one = dynamic_cast<EventArgsOne<SkillType>*>(&a))
                                                     kinds.push_back(one->param1);
                                                   ++count;
                                                 }));
  }
  ~Heard() {
    // The dispatcher may already be gone if the game ended first, and then there is nothing to
    // take off.
    if (EventDispatcher* events = EventDispatcher::Instance()) events->RemoveListener(type_, *token_);
  }
  std::vector<SkillType> kinds;
  int count = 0;

 private:
  EnumEventType type_;
  std::optional<Listener> token_;
};

}  // namespace skillbartest
