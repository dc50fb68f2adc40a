#include "engine/app/Engine.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>

#include "engine/animation/TweenManager.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/backend/Backend.h"
#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Behaviour.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiSystem.h"

namespace engine {

std::atomic<Engine*> Engine::current_{nullptr};

namespace {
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
      audio_(std::make_unique<AudioSystem>()),
      particles_(std::make_unique<ParticleScheduler>()) {
  Engine* expected = nullptr;
  if (!current_.compare_exchange_strong(expected, this)) {
    throw std::logic_error("an engine is already running; only one may exist at a time");
  }
  clock_ = config_.clock ? config_.clock : std::make_shared<SystemClockSource>();
  realtimeOrigin_ = clock_->realtimeSeconds();
  platform_ = config_.platform;
  language_ = config_.language.value_or(languageFromEnvironment());
  dataPath_ = config_.dataRoot.empty() ? defaultPersistentDataPath() : config_.dataRoot;
  Random::initState(config_.randomSeed.value_or(seedFromClock(*clock_)));
  MainThreadQueue::markMainThread();
  Log::markMainThread();
  Log::setFrameSource([this] { return time_.frameCount; });
  tree_.setTimeSource([this] { return time_.time; });
  tree_.setFlushObserver([this](Object& o) { tweens_->onFlushed(o); });
  tree_.setRoutineStopper([this](Behaviour& b) { routines_.stopAll(b); });
  tree_.setChildrenObserver([this](Transform& parent) { ui_->childrenChanged(parent); });
  // Type names in templates and addComponent(name) resolve through the shared registry.
  ComponentRegistry::shared();
  if (config_.loadBootScene) scenes_.loadNow(kBootSceneName);
}

Engine::~Engine() {
  teardown();
  routines_.clear();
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

void Engine::setScreen(int width, int height, std::optional<Rect> safeArea) {
  config_.screenWidth = width;
  config_.screenHeight = height;
  config_.safeArea = safeArea;
}

int Engine::addPhaseHook(FramePhase phase, std::function<void()> hook) {
  hooks_.push_back({nextHookId_, static_cast<int>(phase), std::move(hook)});
  return nextHookId_++;
}

int Engine::addFixedStepHook(std::function<void()> hook) {
  hooks_.push_back({nextHookId_, kFixedStepHook, std::move(hook)});
  return nextHookId_++;
}

int Engine::addQuitHook(std::function<void()> hook) {
  hooks_.push_back({nextHookId_, kQuitHook, std::move(hook)});
  return nextHookId_++;
}

void Engine::removeHook(int id) {
  std::erase_if(hooks_, [id](const Hook& h) { return h.id == id; });
}

void Engine::runHooks(int phase) {
  if (phase >= 0) time_.phase = phase;
  std::vector<std::function<void()>> due;
  for (auto& h : hooks_) {
    if (h.phase == phase) due.push_back(h.fn);
  }
  for (auto& fn : due) guarded(nullptr, "phase hook", fn);
}

void Engine::beginFrame(float unscaledDt) {
  float dt = std::isfinite(unscaledDt) && unscaledDt > 0.f ? unscaledDt : 0.f;
  time_.phase = static_cast<int>(FramePhase::Begin);
  ++time_.frameCount;
  time_.frameScale = time_.timeScale;
  time_.unscaledDeltaTime = dt;
  time_.deltaTime = dt * time_.frameScale;
  time_.time += time_.deltaTime;
  time_.unscaledTime += dt;
  clock_->advance(dt);
  Log::flushPendingHandlers();
  MainThreadQueue::drain();
}

void Engine::runFixedSteps() {
  const float h = time_.fixedDeltaTime;
  time_.fixedAccumulator += time_.deltaTime;
  if (!(h > 0.f)) return;
  while (time_.fixedAccumulator >= h) {
    float frameDelta = time_.deltaTime;
    time_.inFixedStep = true;
    time_.deltaTime = h;
    time_.fixedTime += h;
    ++time_.fixedSteps;
    tree_.runFixedUpdate();
    runHooks(kFixedStepHook);
    time_.fixedAccumulator -= h;
    time_.deltaTime = frameDelta;
    time_.inFixedStep = false;
  }
}

void Engine::step(float unscaledDt) {
  if (finished_) return;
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
  runHooks(static_cast<int>(FramePhase::Routines));
  time_.phase = static_cast<int>(FramePhase::Tweens);
  tweens_->advance(time_.deltaTime, time_.unscaledDeltaTime);
  runHooks(static_cast<int>(FramePhase::Tweens));
  time_.phase = static_cast<int>(FramePhase::Animation);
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
  if (quitRequested_) teardown();
}

void Engine::run(Backend& backend) {
  double last = backend.realSeconds();
  while (!finished_) {
    backend.pump();
    double now = backend.realSeconds();
    double dt = std::clamp(now - last, 0.0, kMaxRealDelta);
    last = now;
    step(static_cast<float>(dt));
    backend.present();
  }
}

void Engine::setPaused(bool paused) {
  tree_.notifyAwokenActive("onApplicationPause", [paused](Behaviour& b) { b.onApplicationPause(paused); });
}

void Engine::setFocus(bool focused) {
  tree_.notifyAwokenActive("onApplicationFocus", [focused](Behaviour& b) { b.onApplicationFocus(focused); });
}

void Engine::teardown() {
  if (tornDown_) return;
  tornDown_ = true;
  playing_ = false;
  tree_.notifyAwokenActive("onApplicationQuit", [](Behaviour& b) { b.onApplicationQuit(); });
  runHooks(kQuitHook);
  tree_.destroyAll();
  finished_ = true;
}

}  // namespace engine
