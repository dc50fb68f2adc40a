/*
 * Finds objects on the game's screen by path and presses them through the host's input. A lookup
 * starts at a scene root, at the current page or at the window on top, and gives an object only
 * when it and its parents are active; the taps by path build on these lookups. Input is only
 * queued, so each gesture also steps the frames in which the game takes it in. No scene object is
 * kept between calls, so the same screen goes on working after its host has restarted.
 */
#include "app/ScenarioScreen.h"

#include "app/AutoPlayTaps.h"
#include "app/ScenarioHost.h"
#include "data/player/PlayerMgr.h"
#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/save/SaveFile.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "ui/UIController.h"
#include "ui/UIPage.h"
#include "ui/UIWindow.h"

namespace {

constexpr int kFinger = 0;  // the mouse's left button

// Null while there is no UI controller as well as when the controller has no page.
UIPage* TopPage() {
  UIController* ui = UIController::Instance();
  return ui ? ui->CurrentPage() : nullptr;
}

// A window that is still the page's current one but is no longer active counts as none, so
// WindowName is empty for it.
UIWindow* TopWindow() {
  UIPage* page = TopPage();
  UIWindow* window = page ? page->CurrentWindow() : nullptr;
  return window && window->sceneObject().activeInHierarchy() ? window : nullptr;
}

// An empty path means `from` itself. An object that exists but is hidden, by itself or by a
// parent, gives null just as a missing one does.
engine::SceneObject* ActiveBelow(engine::Transform& from, std::string_view below) {
  engine::Transform* found = below.empty() ? &from : from.find(below);
  return found && found->sceneObject().activeInHierarchy() ? &found->sceneObject() : nullptr;
}

}  // namespace

void ScenarioHost::Frame(float dt) {
  Engine().step(dt);
}

void ScenarioHost::Touch(engine::Vector2 point, bool down) {
  engine::InputQueue& queue = Engine().input().queue();
  if (down)
    queue.touchDown(kFinger, point);
  else
    queue.touchUp(kFinger, point);
}

// Play(0.5) at 0.05 s a frame is ten frames. Adding up floats can leave `t` a hair under 0.5 after
// the tenth, and the tolerance keeps that from running an eleventh.
void ScenarioScreen::Play(float seconds, float frame) {
  for (float t = 0.f; t < seconds - 1e-4f; t += frame) _host.Frame(frame);
}

// `done` is asked after a frame, not before the first. It may step frames itself, as a tap does;
// those are not counted in `t`, so more simulated time than `maxSeconds` can pass.
bool ScenarioScreen::PlayUntil(const std::function<bool()>& done, float maxSeconds, float frame) {
  for (float t = 0.f; t < maxSeconds; t += frame) {
    _host.Frame(frame);
    if (done()) return true;
  }
  return false;
}

// "UICanvas/UIContent/X" splits into the root "UICanvas" and the rest "UIContent/X"; "UICanvas"
// alone leaves an empty rest and means the root itself. Several roots may share a name, so the
// search goes on until one of them has the object active.
engine::SceneObject* ScenarioScreen::Shown(std::string_view path) const {
  const std::string_view rootName = path.substr(0, path.find('/'));
  const std::string_view rest = rootName.size() < path.size() ? path.substr(rootName.size() + 1) : "";
  for (engine::Transform* root : _host.Engine().sceneTree().roots())
    if (root->name() == rootName)
      if (engine::SceneObject* found = ActiveBelow(*root, rest)) return found;
  return nullptr;
}

engine::SceneObject* ScenarioScreen::ShownOnPage(std::string_view below) const {
  UIPage* page = TopPage();
  return page && page->sceneObject().activeInHierarchy() ? ActiveBelow(page->transform(), below) : nullptr;
}

engine::SceneObject* ScenarioScreen::ShownInWindow(std::string_view below) const {
  UIWindow* window = TopWindow();
  return window ? ActiveBelow(window->transform(), below) : nullptr;
}

// Unlike ShownOnPage, this does not ask whether the page is active.
std::string ScenarioScreen::PageName() const {
  UIPage* page = TopPage();
  return page ? page->sceneObject().name() : std::string();
}

std::string ScenarioScreen::WindowName() const {
  UIWindow* window = TopWindow();
  return window ? window->sceneObject().name() : std::string();
}

// When the object is not shown no frame is stepped either, so trying a path that may be absent
// costs no simulated time.
bool ScenarioScreen::Tap(std::string_view path) {
  engine::SceneObject* target = Shown(path);
  if (target) TapObject(*target);
  return target != nullptr;
}

bool ScenarioScreen::TapOnPage(std::string_view below) {
  engine::SceneObject* target = ShownOnPage(below);
  if (target) TapObject(*target);
  return target != nullptr;
}

bool ScenarioScreen::TapInWindow(std::string_view below) {
  engine::SceneObject* target = ShownInWindow(below);
  if (target) TapObject(*target);
  return target != nullptr;
}

void ScenarioScreen::TapObject(const engine::SceneObject& object) {
  TapAt(AutoPlayTaps::ScreenPointOf(object));
}

// The point is worked out once, before the press, so the finger stays where it went down even if
// the object moves. The last frame lets the game see the release before the caller goes on.
void ScenarioScreen::HoldObject(const engine::SceneObject& object, float seconds) {
  const engine::Vector2 point = AutoPlayTaps::ScreenPointOf(object);
  _host.Touch(point, true);
  Play(seconds);
  _host.Touch(point, false);
  _host.Frame(kFrame);
}

// The frame between down and up keeps the two from reaching the game in the same step. A tap
// therefore takes two frames, 0.1 s of game time.
void ScenarioScreen::TapAt(engine::Vector2 point) {
  _host.Touch(point, true);
  _host.Frame(kFrame);
  _host.Touch(point, false);
  _host.Frame(kFrame);
}

void ScenarioScreen::Back() {
  engine::Engine& engine = _host.Engine();
  engine.input().queue().keyDown(engine::KeyCode::Escape);
  _host.Frame(kFrame);
  engine.input().queue().keyUp(engine::KeyCode::Escape);
  _host.Frame(kFrame);
}

// Focus goes before the pause and returns after it. The first frame runs while the engine is
// paused, the second gives the game a step to resume in.
void ScenarioScreen::SendToBackground() {
  engine::Engine& engine = _host.Engine();
  engine.setFocus(false);
  engine.setPaused(true);
  _host.Frame(kFrame);
  engine.setPaused(false);
  engine.setFocus(true);
  _host.Frame(kFrame);
}

// The file is opened afresh at each call, so this shows what the last save wrote and not what the
// running game holds in memory.
std::optional<engine::SaveJson> ScenarioScreen::SavedRecord() const {
  engine::SaveFile save(_host.DataFolder() / PlayerMgr::kFileName, PlayerMgr::SaveSettings());
  if (save.status() != engine::SaveStatus::Ok) return std::nullopt;
  return save.load("Player");
}

// Draws the current scene with its own renderer and steps no frame, so a picture needs no window
// and leaves the game where it was.
bool ScenarioScreen::Screenshot(const std::filesystem::path& file) {
  engine::render::SoftwareRenderer renderer(1);
  engine::render::Frame frame;
  renderer.render(_host.Engine().sceneTree(), frame);
  return frame.writePng(file.string());
}
