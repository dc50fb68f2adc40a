/*
 * Owns what one running game needs and drives it a frame at a time. run() measures real time and
 * calls step(), which moves time_ forward and takes the tree, routines, tweens, animation and UI
 * through their phases. current_ is claimed in the constructor and released at the end of the
 * destructor body, so the static facades find this engine during teardown too. callbackDepth_
 * marks work in progress and keeps step() from nesting. A quit request is only a flag until the
 * frame ends; teardown() then ends the loop.
 */
#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "engine/animation/TweenManager.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/backend/Backend.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/ScopedCount.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/TriggerContacts.h"
#include "engine/render/Renderer.h"
#include "engine/save/Prefs.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/LayerMask.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::atomic<Engine*> Engine::current_{nullptr};

namespace {

// Every path in the data folder is built from this one absolute folder: a relative one would be put in
// front of paths already under it (the backup of a save named by its full path, say).
std::string resolvedFolder(const std::string& folder) {
  std::error_code ec;
  std::filesystem::path absolute = std::filesystem::absolute(folder, ec).lexically_normal();
  if (ec) return folder;
  // A trailing slash leaves an empty last part, so "/data/game/" is cut to "/data/game" and both
  // spellings give one folder. The root is kept as it is.
  if (!absolute.has_filename() && absolute != absolute.root_path()) absolute = absolute.parent_path();
  return absolute.string();
}

constexpr double kMaxRealDelta = 1.0 / 3.0;
constexpr int kFixedStepHook = -1;
constexpr int kQuitHook = -2;

uint64_t seedFromClock(const ClockSource& clock) {
  return static_cast<uint64_t>(clock.utcNow().time_since_epoch().count());
}
}  // namespace

Engine::Engine(EngineConfig config)
    : config_(std::move(config)),
      tweens_(std::make_unique<TweenManager>()),
      ui_(std::make_unique<UiSystem>()),
      contacts_(std::make_unique<TriggerContacts>()),
      audio_(std::make_unique<AudioSystem>()),
      particles_(std::make_unique<ParticleScheduler>()),
      skeletons_(std::make_unique<SkeletonScheduler>()) {
  Engine* expected = nullptr;
  // Claims the single slot in one atomic step. A second engine throws here, before it touches the
  // Random, Log and main-thread settings that the first one relies on.
  if (!current_.compare_exchange_strong(expected, this)) {
    throw std::logic_error("an engine is already running; only one may exist at a time");
  }
  clock_ = config_.clock ? config_.clock : std::make_shared<SystemClockSource>();
  realtimeOrigin_ = clock_->realtimeSeconds();
  platform_ = config_.platform;
  language_ = config_.language.value_or(languageFromEnvironment());
  dataPath_ = resolvedFolder(config_.dataRoot.empty() ? defaultPersistentDataPath() : config_.dataRoot);
  Random::initState(config_.randomSeed.value_or(seedFromClock(*clock_)));
  MainThreadQueue::markMainThread();
  Log::markMainThread();
  Log::setFrameSource([this] { return time_.frameCount; });
  // The tree reports back through these callbacks, so they are set before the boot scene can be
  // loaded below.
  tree_.setTimeSource([this] { return time_.time; });
  tree_.setFlushObserver([this](Object& o) { tweens_->onFlushed(o); });
  tree_.setRoutineStopper([this](Behaviour& b) { routines_.stopAll(b); });
  tree_.setChildrenObserver([this](Transform& parent) { ui_->childrenChanged(parent); });
  // Type names in templates and addComponent(name) resolve through the shared registry.
  ComponentRegistry::shared();
  for (auto [a, b] : LayerMask::ignoredContactPairs()) contacts_->setLayerCollision(a, b, false);
  if (config_.loadBootScene) scenes_.loadNow(kBootSceneName);
}

Engine::~Engine() {
  // Destroys the objects while every member is still alive: the routine stopper reaches routines_,
  // which is declared after tree_ and so is destructed before it. After a quit this call returns
  // at once.
  teardown();
  routines_.clear();
  intervals_.clear();
  MainThreadQueue::clear();
  Log::setFrameSource(nullptr);
  current_.store(nullptr);
}

Engine* Engine::current() {
  return current_.load();
}

Rect Engine::safeArea() const {
  return config_.safeArea.value_or(
      Rect(0.f, 0.f, static_cast<float>(config_.screenWidth), static_cast<float>(config_.screenHeight)));
}

// Leaving out safeArea drops an earlier one, and safeArea() then gives the whole new screen.
void Engine::setScreen(int width, int height, std::optional<Rect> safeArea) {
  config_.screenWidth = width;
  config_.screenHeight = height;
  config_.safeArea = safeArea;
}

ScopedHook Engine::addHook(int phase, std::function<void()> hook) {
  const int id = hooks_->nextId++;
  hooks_->hooks.push_back({id, phase, std::move(hook)});
  return ScopedHook([table = std::weak_ptr<HookTable>(hooks_), id] {
    if (auto live = table.lock()) std::erase_if(live->hooks, [id](const Hook& h) { return h.id == id; });
  });
}

ScopedHook Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) {
  return addHook(static_cast<int>(phase), std::move(hook));
}

ScopedHook Engine::addFixedStepHook(std::function<void()> hook) {
  return addHook(kFixedStepHook, std::move(hook));
}

ScopedHook Engine::addQuitHook(std::function<void()> hook) {
  return addHook(kQuitHook, std::move(hook));
}

void Engine::runHooks(int phase) {
  if (phase >= 0) time_.phase = phase;
  // The functions are copied out first because a hook may add or drop hooks, which would upset a
  // loop over the live vector. A hook added during the pass waits for the next one, and one
  // removed during it still runs this time.
  std::vector<std::function<void()>> due;
  for (auto& h : hooks_->hooks) {
    if (h.phase == phase) due.push_back(h.fn);
  }
  for (auto& fn : due) guarded(nullptr, "phase hook", fn);
}

bool Engine::insideCallback() const {
  return callbackDepth_ > 0 || tree_.isRunningHook();
}

void Engine::beginFrame(float unscaledDt) {
  // NaN, infinite and negative deltas count as 0, so time stands still for that frame while
  // frameCount still rises.
  float dt = std::isfinite(unscaledDt) && unscaledDt > 0.f ? unscaledDt : 0.f;
  time_.phase = static_cast<int>(FramePhase::Begin);
  ++time_.frameCount;
  // The scale is taken once per frame; a timeScale changed later shows in deltaTime from the next
  // frame. With 0.02 s at scale 0.5, time gains 0.01 and unscaledTime 0.02.
  time_.frameScale = time_.timeScale;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.frameScale;
  time_.time += static_cast<double>(time_.deltaTime);
  time_.unscaledTime += static_cast<double>(dt);
  clock_->advance(static_cast<double>(dt));
  Log::flushPendingHandlers();
  MainThreadQueue::drain();
}

void Engine::runFixedSteps() {
  const float h = time_.fixedDeltaTime;
  // Time left over is carried to the next frame: a delta of 0.05 with a step of 0.02 runs two
  // steps and leaves about 0.01.
  time_.fixedAccumulator += static_cast<double>(time_.deltaTime);
  // With a step of zero or less the loop below could not end.
  if (!(h > 0.f)) return;
  while (time_.fixedAccumulator >= static_cast<double>(h)) {
    float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    // Code run in a fixed step reads the step length as deltaTime; the frame's own value is put
    // back after each step for the phases that follow.
    time_.deltaTime = h;
    time_.fixedTime += static_cast<double>(h);
    ++time_.fixedSteps;
    tree_.runFixedUpdate();
    contacts_->step();
    runHooks(kFixedStepHook);
    time_.fixedAccumulator -= static_cast<double>(h);
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
  }
}

// The frame loop. A frame runs the phases of FramePhase in a fixed order that game code and tests rely
// on: begin (time, clocks, main-thread jobs), input, start, fixed steps, update, routines, tweens,
// animation, late update, end of frame, destroy (scene loads, then the flush), canvas, render; then the
// quit teardown when one was asked for. A phase's hooks run after the engine's own work in that phase.
// Design: docs/engine.md, "The frame loop".
void Engine::step(float unscaledDt) {
  if (finished_) return;
  if (insideCallback()) {
    // A nested frame would rerun phases the outer frame is in the middle of.
    Log::error("Engine::step called from inside a hook; the frame is not run", "engine");
    return;
  }
  // Counts the whole frame, the quit teardown included, so a step() called from within it is
  // refused.
  ScopedCount frame(callbackDepth_);
  beginFrame(unscaledDt);
  runHooks(static_cast<int>(FramePhase::Begin));
  time_.phase = static_cast<int>(FramePhase::Input);
  input_.apply(time_.unscaledDeltaTime);
  ui_->inputPhase();
  runHooks(static_cast<int>(FramePhase::Input));
  time_.phase = static_cast<int>(FramePhase::Start);
  tree_.runStarts();
  runHooks(static_cast<int>(FramePhase::Start));
  time_.phase = static_cast<int>(FramePhase::Fixed);
  runFixedSteps();
  runHooks(static_cast<int>(FramePhase::Fixed));
  time_.phase = static_cast<int>(FramePhase::Update);
  tree_.runUpdate();
  runHooks(static_cast<int>(FramePhase::Update));
  time_.phase = static_cast<int>(FramePhase::Routines);
  routines_.resumeDue();
  intervals_.advance(time_.time);
  runHooks(static_cast<int>(FramePhase::Routines));
  time_.phase = static_cast<int>(FramePhase::Tweens);
  tweens_->advance(time_.deltaTime, time_.unscaledDeltaTime);
  runHooks(static_cast<int>(FramePhase::Tweens));
  time_.phase = static_cast<int>(FramePhase::Animation);
  skeletons_->advance(time_.deltaTime);
  particles_->advance(time_.deltaTime, time_.unscaledDeltaTime);
  audio_->advance(time_.unscaledDeltaTime);
  runHooks(static_cast<int>(FramePhase::Animation));
  time_.phase = static_cast<int>(FramePhase::LateUpdate);
  tree_.runLateUpdate();
  runHooks(static_cast<int>(FramePhase::LateUpdate));
  time_.phase = static_cast<int>(FramePhase::EndOfFrame);
  routines_.resumeEndOfFrame();
  runHooks(static_cast<int>(FramePhase::EndOfFrame));
  time_.phase = static_cast<int>(FramePhase::Destroy);
  scenes_.runPending();
  tree_.runDestroys();
  runHooks(static_cast<int>(FramePhase::Destroy));
  time_.phase = static_cast<int>(FramePhase::Canvas);
  ui_->canvasPhase();
  runHooks(static_cast<int>(FramePhase::Canvas));
  runHooks(static_cast<int>(FramePhase::Render));
  // The quit waits for the end of the frame, so the phases after requestQuit() still find their
  // objects.
  if (quitRequested_) teardown();
}

void Engine::run(Backend& backend, render::Renderer* renderer) {
  double last = backend.realSeconds();
  render::Frame frame;
  while (!finished_) {
    backend.pump();
    double now = backend.realSeconds();
    // A clock that steps back gives 0 and a long stall is cut: 2 s away from the loop counts as
    // 1/3 s.
    double dt = std::clamp(now - last, 0.0, kMaxRealDelta);
    last = now;
    step(static_cast<float>(dt));
    // step() may have quit and destroyed the tree's objects, in which case the frame is not drawn.
    if (renderer && !finished_ && backend.wantsFrame()) {
      renderer->render(tree_, frame);
      backend.present(frame);
    }
  }
}

void Engine::setPaused(bool paused) {
  ScopedCount notice(callbackDepth_);
  tree_.notifyAwokenActive("onApplicationPause", [paused](Behaviour& b) { b.onApplicationPause(paused); });
  // Saved after the notices, so prefs written in onApplicationPause are included; resuming saves
  // nothing.
  if (paused) Prefs::save();
}

void Engine::setFocus(bool focused) {
  ScopedCount notice(callbackDepth_);
  tree_.notifyAwokenActive("onApplicationFocus", [focused](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::teardown() {
  if (tornDown_) return;
  // Set before any callback runs, so a teardown() called from a quit handler returns at once
  // instead of starting over.
  tornDown_ = true;
  ScopedCount quitting(callbackDepth_);
  playing_ = false;
  // Quit handlers and hooks run while the objects still exist, and the save follows them to keep
  // what they wrote. The tree is destroyed after that.
  tree_.notifyAwokenActive("onApplicationQuit", [](Behaviour& b) { b.onApplicationQuit(); });
  runHooks(kQuitHook);
  Prefs::save();
  tree_.destroyAll();
  finished_ = true;
}

}  // namespace engine
