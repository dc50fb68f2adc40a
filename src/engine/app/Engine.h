#pragma once
// One running engine: the object tree, the frame loop, time and the services the facades read.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/core/ScopedHook.h"
#include "engine/input/detail/InputState.h"
#include "engine/math/Rect.h"
#include "engine/routine/IntervalTimer.h"
#include "engine/routine/detail/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneTree.h"
#include "engine/time/ClockSource.h"
#include "engine/time/FramePhase.h"
#include "engine/time/Time.h"

namespace engine {

class AudioSystem;
class Backend;
namespace render {
class Renderer;
}
class ParticleScheduler;
class SkeletonScheduler;
class TriggerContacts;
class TweenManager;
class UiSystem;

struct EngineConfig {
  std::string assetsRoot = "assets";
  std::string dataRoot;  // empty: the desktop default
  int screenWidth = 1080;
  int screenHeight = 1920;
  std::optional<Rect> safeArea;  // screen pixels; empty: the whole screen
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  std::optional<SystemLanguage> language;  // empty: from the environment
  std::shared_ptr<ClockSource> clock;      // empty: the system clock
  std::optional<uint64_t> randomSeed;      // empty: from the clock
  bool loadBootScene = false;              // the app loads "Scenes/Boot" before the first frame
};

class Engine {
 public:
  // Only one engine at a time: a second construction throws std::logic_error.
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine* current();

  // Runs one frame. From inside a hook (any callback the engine is running) it logs an error and returns.
  void step(float unscaledDt);
  // The app loop: pumps, steps with the real delta (at most 1/3 s) and, when the backend wants a frame and
  // a renderer is given, draws and presents it, until quit.
  void run(Backend& backend, render::Renderer* renderer = nullptr);
  // The loop has ended (the quit teardown ran).
  bool finished() const { return finished_; }

  SceneTree& sceneTree() { return tree_; }
  SceneManager& scenes() { return scenes_; }
  RoutineScheduler& routines() { return routines_; }
  IntervalTimers& intervals() { return intervals_; }
  InputState& input() { return input_; }
  AudioSystem& audio() { return *audio_; }
  ParticleScheduler& particles() { return *particles_; }
  SkeletonScheduler& skeletons() { return *skeletons_; }
  TweenManager& tweens() { return *tweens_; }
  UiSystem& ui() { return *ui_; }
  TimeState& timeState() { return time_; }
  const TimeState& timeState() const { return time_; }
  ClockSource& clock() { return *clock_; }
  const EngineConfig& config() const { return config_; }
  int screenWidth() const { return config_.screenWidth; }
  int screenHeight() const { return config_.screenHeight; }
  Rect safeArea() const;
  // The backend or harness reports a new screen.
  void setScreen(int width, int height, std::optional<Rect> safeArea = std::nullopt);

  // Seams for later subsystems: work at a phase after the engine's own, at each fixed step, at quit.
  // Each hook runs while its ScopedHook lives; one that outlives the engine holds nothing.
  ScopedHook addPhaseHook(FramePhase phase, std::function<void()> hook);
  ScopedHook addFixedStepHook(std::function<void()> hook);
  ScopedHook addQuitHook(std::function<void()> hook);

  // Application state.
  RuntimePlatform platform() const { return platform_; }
  void setPlatform(RuntimePlatform p) { platform_ = p; }
  SystemLanguage language() const { return language_; }
  void setLanguage(SystemLanguage l) { language_ = l; }
  NetworkReachability reachability() const { return reachability_; }
  void setReachability(NetworkReachability r) { reachability_ = r; }
  const std::string& dataPath() const { return dataPath_; }
  // The 2D trigger contacts, tested after each fixed step.
  TriggerContacts& contacts() { return *contacts_; }
  bool isPlaying() const { return playing_; }
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }
  void setPaused(bool paused);
  void setFocus(bool focused);
  // Runs the quit teardown now if it has not run.
  void teardown();

 private:
  struct Hook {
    int id;
    int phase;  // -1 fixed step, -2 quit
    std::function<void()> fn;
  };
  struct HookTable {
    std::vector<Hook> hooks;
    int nextId = 1;
  };
  ScopedHook addHook(int phase, std::function<void()> hook);
  bool insideCallback() const;
  void beginFrame(float unscaledDt);
  void runFixedSteps();
  void runHooks(int phase);

  EngineConfig config_;
  std::shared_ptr<ClockSource> clock_;
  // Outlive the object tree, which reports every flushed object and hierarchy change to them.
  std::unique_ptr<TweenManager> tweens_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<TriggerContacts> contacts_;
  SceneTree tree_;
  SceneManager scenes_{tree_};
  RoutineScheduler routines_;
  IntervalTimers intervals_;
  InputState input_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<ParticleScheduler> particles_;
  std::unique_ptr<SkeletonScheduler> skeletons_;
  TimeState time_;
  double realtimeOrigin_ = 0.0;
  // Shared with the ScopedHooks only weakly, so a hook kept past the engine's end removes nothing.
  std::shared_ptr<HookTable> hooks_ = std::make_shared<HookTable>();
  // Frames, teardowns and notices under way; a step inside one of them is refused.
  int callbackDepth_ = 0;
  RuntimePlatform platform_;
  SystemLanguage language_;
  NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalArea;
  std::string dataPath_;
  bool playing_ = true;
  bool quitRequested_ = false;
  bool finished_ = false;
  bool tornDown_ = false;

  static std::atomic<Engine*> current_;
  friend class Time;
};

}  // namespace engine
