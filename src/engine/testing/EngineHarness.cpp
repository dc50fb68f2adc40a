/*
 * Runs an engine frame by frame for tests and feeds it simulated input. Input methods queue an
 * event and then step, so the frame that follows handles it. Touches aimed at an object path first
 * turn the path into a screen point, press there, and note the frame number of the press. After
 * the release, the UI system's trace for that finger and frame tells what the touch met.
 */
#include "engine/testing/EngineHarness.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/text/Utf16.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine::testing {

namespace {
// mkdtemp writes the unique name over the X characters in place, so the string itself becomes the
// path of the new folder.
std::string makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "quarnfell-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("harness: cannot create a temporary data folder");
  return pattern;
}
}  // namespace

EngineHarness::EngineHarness(HarnessOptions options) : options_(std::move(options)) {
  // Statics left by an earlier engine, the shared template pool among them, are reset before the
  // new engine can use them.
  StaticReset::runAll();
  dataPath_ = options_.dataPath.empty() ? makeTempFolder() : options_.dataPath;
  clock_ = std::make_shared<HarnessClockSource>(options_.utcStart);
  EngineConfig config;
  config.assetsRoot = options_.assetsRoot;
  config.dataRoot = dataPath_;
  config.screenWidth = options_.screenWidth;
  config.screenHeight = options_.screenHeight;
  config.platform = options_.platform;
  config.language = options_.language;
  config.clock = clock_;
  config.randomSeed = options_.seed;
  config.loadBootScene = options_.loadBootScene;
  engine_ = std::make_unique<Engine>(std::move(config));
}

EngineHarness::~EngineHarness() {
  // The engine goes first, while its data folder still exists. A folder given by the caller is
  // kept.
  engine_.reset();
  if (!options_.dataPath.empty()) return;
  // The error code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(dataPath_, ignored);
}

void EngineHarness::step(float dt) {
  engine_->step(dt);
}

void EngineHarness::steps(int count) {
  for (int i = 0; i < count; ++i) step();
}

void EngineHarness::runFor(float seconds) {
  // The small tolerance keeps rounding in the summed time from costing an extra frame: at a dt of
  // 0.25, one second ends after 4 steps even if the sum falls a hair short. Zero seconds steps
  // nothing.
  double end = engine_->timeState().unscaledTime + static_cast<double>(seconds) - 1e-9;
  while (engine_->timeState().unscaledTime < end && !engine_->finished()) step();
}

bool EngineHarness::runUntil(const std::function<bool()>& pred, float maxSeconds) {
  double end = engine_->timeState().unscaledTime + static_cast<double>(maxSeconds) - 1e-9;
  // The predicate is tested before the clock, so one that already holds costs no frame, and one
  // that comes true on the last frame still counts.
  while (!pred()) {
    if (engine_->timeState().unscaledTime >= end || engine_->finished()) return false;
    step();
  }
  return true;
}

// No frame is stepped here: the clock jumps while the engine is paused, and the next step is the
// first to run after the sleep.
void EngineHarness::suspend(float seconds) {
  engine_->setFocus(false);
  engine_->setPaused(true);
  clock_->suspend(seconds);
  engine_->setPaused(false);
  engine_->setFocus(true);
}

void EngineHarness::press(Vector2 screenPoint, int finger) {
  engine_->input().queue().touchDown(finger, screenPoint);
  step();
}

void EngineHarness::moveTo(Vector2 screenPoint, int finger) {
  engine_->input().queue().touchMove(finger, screenPoint);
  step();
}

void EngineHarness::release(Vector2 screenPoint, int finger) {
  engine_->input().queue().touchUp(finger, screenPoint);
  step();
}

TapResult EngineHarness::tapAt(Vector2 screenPoint, int finger) {
  press(screenPoint, finger);
  // Read between the two steps, while the count still belongs to the frame that handled the press;
  // the release moves it on.
  int64_t pressFrame = engine_->timeState().frameCount;
  release(screenPoint, finger);
  return resultOf(finger, pressFrame, {});
}

TapResult EngineHarness::tapAtWorld(Vector3 worldPoint, int finger) {
  Camera* camera = Camera::main();
  if (!camera) {
    Log::error("harness: no main camera to tap a world point through", "engine");
    return {};
  }
  const Vector3 screen = camera->worldToScreenPoint(worldPoint);
  return tapAt(Vector2(screen.x, screen.y), finger);
}

SceneObject* EngineHarness::find(std::string_view path) const {
  // "Root/child/leaf" splits into "Root" and "child/leaf"; without a slash the rest is empty.
  // Roots may share a name, so the search goes on to the next match when the rest is not found
  // under one.
  std::string_view rootName = path.substr(0, path.find('/'));
  std::string_view rest =
      rootName.size() < path.size() ? path.substr(rootName.size() + 1) : std::string_view{};
  for (Transform* root : engine_->sceneTree().roots()) {
    if (root->name() != rootName) continue;
    if (Transform* found = root->find(rest)) return &found->sceneObject();
  }
  return nullptr;
}

Vector2 EngineHarness::screenPointOf(const SceneObject& object) const {
  const Transform& t = object.transform();
  // A rect's centre differs from the object's origin unless its pivot is central, so it is taken
  // in local space and then transformed. Objects without a rect use their origin.
  Vector3 centre = Vector3::zero();
  if (const RectTransform* rt = object.rectTransform()) {
    Vector2 c = rt->rect().center();
    centre = Vector3(c.x, c.y, 0.f);
  }
  Vector3 world = t.transformPoint(centre);
  if (const Canvas* canvas = object.getComponentInParent<Canvas>()) {
    return ui::worldToScreenPoint(canvas->eventCamera(), world);
  }
  return ui::worldToScreenPoint(Camera::main(), world);
}

// Leaves the point untouched on failure. A missing event system only warns, and the touch still
// goes ahead.
bool EngineHarness::targetPoint(std::string_view path, Vector2& point) {
  SceneObject* target = find(path);
  if (!target || !target->activeInHierarchy()) {
    Log::error(std::string("harness: the target ") + std::string(path) + " is missing or inactive", "engine");
    return false;
  }
  if (!EventSystem::current())
    Log::warning("harness: there is no event system, so touches reach nothing", "engine");
  // Canvases are placed at every frame's start; place them now so the point matches that frame.
  engine_->ui().placeRootCanvases();
  point = screenPointOf(*target);
  return true;
}

TapResult EngineHarness::resultOf(int finger, int64_t pressFrame, std::string_view targetPath) const {
  TapResult result;
  const UiSystem::PointerTrace* trace = engine_->ui().findTrace(finger);
  // A trace from an earlier touch by the same finger has another press frame and is ignored, which
  // leaves the result empty.
  if (trace && trace->pressFrame == pressFrame) {
    result.hit = trace->hit;
    result.handler = trace->handler;
    result.clicked = trace->clicked;
    result.hitPath = trace->hitPath;
    result.handlerPath = trace->handlerPath;
    result.clickedPath = trace->clickedPath;
  }
  if (targetPath.empty()) {
    result.swallowed = !result.hitPath.empty() && result.handlerPath.empty();
  } else {
    std::string_view hit = result.hitPath;
    // The slash test keeps siblings apart: for target "Root/Button", a hit on "Root/Button/Label"
    // is inside but "Root/Button2" is not. An empty hit counts as swallowed.
    bool inside = hit == targetPath || (hit.starts_with(targetPath) && hit.size() > targetPath.size() &&
                                        hit[targetPath.size()] == '/');
    result.swallowed = !inside;
  }
  return result;
}

TapResult EngineHarness::touchTarget(std::string_view path, int finger,
                                     const std::function<void(Vector2)>& between) {
  Vector2 point;
  if (!targetPoint(path, point)) {
    TapResult missed;
    missed.swallowed = true;
    return missed;
  }
  // Taken before the press, since the touch may destroy or move the target. The find cannot fail
  // here, as no frame has run since the point was found.
  std::string targetPath = scenePath(*find(path));
  press(point, finger);
  int64_t pressFrame = engine_->timeState().frameCount;
  // The callback must release the finger, because the result is read right after it and the click
  // is known only by then.
  between(point);
  return resultOf(finger, pressFrame, targetPath);
}

TapResult EngineHarness::tap(std::string_view path, int finger) {
  return touchTarget(path, finger, [&](Vector2 at) { release(at, finger); });
}

void EngineHarness::press(std::string_view path, int finger) {
  Vector2 point;
  if (targetPoint(path, point)) press(point, finger);
}

// Finds the centre afresh, so a target that moved since the press is released where it is now,
// whereas tap lifts at the point it pressed.
void EngineHarness::release(std::string_view path, int finger) {
  Vector2 point;
  if (targetPoint(path, point)) release(point, finger);
}

TapResult EngineHarness::hold(std::string_view path, float seconds, int finger) {
  return touchTarget(path, finger, [&](Vector2 at) {
    runFor(seconds);
    release(at, finger);
  });
}

TapResult EngineHarness::drag(std::string_view path, Vector2 deltaPx, int frames, int finger,
                              int restFrames) {
  return touchTarget(path, finger, [&](Vector2 start) {
    // Each point is worked out from the start, so rounding does not build up: 4 frames over 100
    // pixels give 25, 50, 75 and 100. A count below 1 becomes a single move.
    int n = frames > 0 ? frames : 1;
    for (int i = 1; i <= n; ++i)
      moveTo(start + deltaPx * (static_cast<float>(i) / static_cast<float>(n)), finger);
    for (int i = 0; i < restFrames; ++i) step();
    release(start + deltaPx, finger);
  });
}

void EngineHarness::pressBack() {
  key(KeyCode::Escape);
}

void EngineHarness::key(KeyCode key) {
  engine_->input().queue().keyDown(key);
  step();
  engine_->input().queue().keyUp(key);
  step();
}

void EngineHarness::keyDown(KeyCode key) {
  engine_->input().queue().keyDown(key);
  step();
}

void EngineHarness::keyUp(KeyCode key) {
  engine_->input().queue().keyUp(key);
  step();
}

void EngineHarness::holdKey(KeyCode key, float seconds) {
  // Queued without a step of its own, so the first frame of the hold is the one that sees the key
  // go down.
  engine_->input().queue().keyDown(key);
  runFor(seconds);
  keyUp(key);
}

void EngineHarness::typeText(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size()) {
    size_t start = pos;
    // Called only to move pos past one code point, so a character of several bytes is sent whole:
    // "aé" makes two events over two frames.
    text::decodeNext(text, pos);
    commitText(text.substr(start, pos - start));
  }
}

void EngineHarness::commitText(std::string_view text) {
  engine_->input().queue().text(std::string(text));
  step();
}

void EngineHarness::scroll(Vector2 screenPoint, Vector2 delta) {
  // The move is queued ahead of the wheel, so the pointer is already at the point when the scroll
  // is handled.
  engine_->input().queue().mouseMove(screenPoint);
  engine_->input().queue().scroll(delta);
  step();
}

}  // namespace engine::testing

namespace engine::testing {

render::Frame EngineHarness::renderFrame() {
  // Made on first use and kept for later frames. Rendering does not step the engine, so two calls
  // in a row draw the same state.
  if (!renderer_) renderer_ = std::make_unique<render::SoftwareRenderer>(1);
  render::Frame frame;
  renderer_->render(engine_->sceneTree(), frame);
  return frame;
}

bool EngineHarness::screenshot(const std::string& path) {
  return renderFrame().writePng(path);
}

}  // namespace engine::testing
