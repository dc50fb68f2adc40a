#pragma once
// Drives the engine alone, headless, on a simulated clock and a fresh data folder.
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/Engine.h"
#include "engine/audio/detail/AudioSystem.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/SoftwareRenderer.h"

namespace engine {
class SceneObject;
}

namespace engine::testing {

// What one touch met. hit: the top graphic under the press; handler: the object that took the press
// (its down handler, else its click handler); clicked: the object that got the click at the release.
// swallowed: for a target, the press did not land on it or inside it; for a point, something was hit
// but nothing handled the press (a blocker). Paths stay readable after the objects are gone.
struct TapResult {
  Handle<SceneObject> hit;
  Handle<SceneObject> handler;
  Handle<SceneObject> clicked;
  std::string hitPath;
  std::string handlerPath;
  std::string clickedPath;
  bool swallowed = false;
};

struct HarnessOptions {
  float dt = 1.f / 60.f;
  int screenWidth = 1080;
  int screenHeight = 1920;
  uint64_t seed = 1;
  RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
  SystemLanguage language = SystemLanguage::English;
  UtcTime utcStart = std::chrono::sys_days(std::chrono::year(2024) / 1 / 1);
  std::string assetsRoot = "assets";
  bool loadBootScene = false;
  // A data folder to use and keep (a restart on the same folder); empty: a fresh one, removed afterwards.
  std::string dataPath = {};
};

class EngineHarness {
 public:
  explicit EngineHarness(HarnessOptions options = {});
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  Engine& engine() { return *engine_; }
  HarnessClockSource& clock() { return *clock_; }
  const std::string& dataPath() const { return dataPath_; }
  float dt() const { return options_.dt; }

  void step() { step(options_.dt); }
  void step(float dt);
  void steps(int count);
  // Steps at the harness dt until at least `seconds` of unscaled time has passed.
  void runFor(float seconds);
  // Steps until pred holds (checked after each frame); false when maxSeconds ran out first.
  bool runUntil(const std::function<bool()>& pred, float maxSeconds);
  // Device sleep: focus lost, paused, both clocks advance, then resumed and focused again.
  void suspend(float seconds);
  void setUtcNow(UtcTime now) { clock_->setUtcNow(now); }
  bool quitRequested() const { return engine_->quitRequested(); }
  void setReachability(NetworkReachability reachability) { engine_->setReachability(reachability); }

  // Every play, one-shot, stop, pause, mute and listener change so far, in order.
  const std::vector<AudioRecord>& audio() const { return engine_->audio().records(); }

  // Input at a screen point (pixels, origin bottom-left). Each call queues its event and steps one frame.
  void press(Vector2 screenPoint, int finger = 0);
  void moveTo(Vector2 screenPoint, int finger = 0);
  void release(Vector2 screenPoint, int finger = 0);
  // Down, a frame, up, a frame.
  TapResult tapAt(Vector2 screenPoint, int finger = 0);
  // A tap where the main camera shows a world point (UI raycasts still decide what it reaches); without a
  // main camera it logs an error and queues nothing.
  TapResult tapAtWorld(Vector3 worldPoint, int finger = 0);

  // An object by its path from a root ("Root/child/..."), inactive ones included; null when absent.
  SceneObject* find(std::string_view path) const;
  // Where the centre of the object's rect shows on the screen (through its canvas's camera).
  Vector2 screenPointOf(const SceneObject& object) const;
  // Touches at the centre of an active object's rect, so that raycast order, blockers, groups and alpha
  // thresholds decide what they reach. A missing or inactive target logs an error and queues nothing.
  TapResult tap(std::string_view path, int finger = 0);
  void press(std::string_view path, int finger = 0);
  void release(std::string_view path, int finger = 0);
  // Down, held for the given unscaled seconds, up.
  TapResult hold(std::string_view path, float seconds, int finger = 0);
  // Down at the centre, `frames` equal moves by deltaPx in all, then `restFrames` frames held still, then
  // up where it ended. Without a rest the finger lifts in the frame after its last move, so the drag ends
  // in a fling: a scroll view keeps the drag's velocity and coasts on. A rest lets that velocity die first.
  TapResult drag(std::string_view path, Vector2 deltaPx, int frames, int finger = 0, int restFrames = 0);
  // The back key: Escape down next frame, up the one after.
  void pressBack();
  // Any key, down then up over two frames.
  void key(KeyCode key);
  // A held key: down, held for the given unscaled seconds (axes ramp meanwhile), up, one more frame.
  void holdKey(KeyCode key, float seconds);
  // Each queues the change and steps one frame, so several keys can be held together (W+D).
  void keyDown(KeyCode key);
  void keyUp(KeyCode key);
  // Typing as the window delivers it: one text event a frame per character (UTF-8 code point), any
  // character at all (capitals, symbols, CJK).
  void typeText(std::string_view text);
  // An input method's commit: the whole UTF-8 text as one text event in one frame.
  void commitText(std::string_view text);
  // The mouse wheel over a screen point: the mouse moves there and the wheel turns by delta in one frame.
  void scroll(Vector2 screenPoint, Vector2 delta);

  // The screen as the software renderer draws it now (one thread, so runs repeat exactly).
  render::Frame renderFrame();
  // Writes renderFrame() as a PNG; false (and an error) when it cannot.
  bool screenshot(const std::string& path);

 private:
  // The centre of an active target; false (and an error) otherwise.
  bool targetPoint(std::string_view path, Vector2& point);
  // What the press made at pressFrame met; an empty target path judges it as a tap at a point.
  TapResult resultOf(int finger, int64_t pressFrame, std::string_view targetPath) const;
  // Presses at the target's centre, then runs `between` (which releases).
  TapResult touchTarget(std::string_view path, int finger, const std::function<void(Vector2)>& between);

  HarnessOptions options_;
  std::string dataPath_;
  std::shared_ptr<HarnessClockSource> clock_;
  std::unique_ptr<Engine> engine_;
  std::unique_ptr<render::SoftwareRenderer> renderer_;
};

}  // namespace engine::testing
