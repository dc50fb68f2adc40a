#pragma once
// The one component through which the engine enters the game: it sits on the launcher object of
// "Scenes/Boot", runs the start-up sequence once, in its fixed order, and turns the back key, pause and
// quit into progress and saves.
//
// The engine's guard would swallow an error of a step and let the next steps run on half a start. The
// launcher catches it instead: the start stops at that step, which is named in the log and in
// Failure(), and the program quits (and exits 1). The quit then saves only when step 9 read the
// player's record, so a start that never read the save cannot overwrite it.
#include <exception>
#include <functional>
#include <optional>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

class GameLauncher : public engine::Behaviour {
 public:
  static constexpr float kQuitPressSeconds = 0.7f;
  static constexpr int kStepCount = 17;
  static constexpr int kReadSaveStep = 9;

  struct StartFailure {
    int step = 0;
    std::string name;
    std::string message;
    std::exception_ptr error;

    // "step 7 (configuration tables): <message>"
    std::string text() const;
  };

  // What the program asks of every start: the engine's log left on the console, and a hearer for the
  // lines a player must see whatever the log says (a save moved aside, the backup used). Kept across
  // runs; the defaults are the game's own (log off, nobody told).
  struct ProgramOptions {
    bool showLog = false;
    std::function<void(const std::string&)> notice;
  };
  static void SetProgramOptions(ProgramOptions options);

  static void Bind(engine::Binder<GameLauncher>&) {}

  // The failure that stopped this run's start-up; empty while none did.
  static const std::optional<StartFailure>& Failure();
  // The last step of this run's start-up that completed (0 before the first).
  static int CompletedSteps();
  static const char* StepName(int step);

  // Steps 1 to 12 without a launcher object, for a fixture that builds the battle on an asset set of its
  // own and starts its levels itself: the launcher's own steps, with no first screen or level. A failing
  // step's error is rethrown. The program always starts through the boot scene's launcher.
  static void StartWithoutScreens();

  // Real time of the last back-key press that did not quit.
  float EscTime() const { return _escTime; }

 protected:
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  void onApplicationQuit() override;

 private:
  // Steps 5 to 17.
  static void Init();
  // Steps 1 to 4, then 5 to 12; false once a step failed.
  static bool StartSteps();
  static bool DataSteps();
  // Steps 5 to 7.
  static void InitLocalData();
  // Steps 13 to 16.
  static void WindowInit();
  // Runs one step; false (after recording the failure and asking to quit) when it threw.
  static bool Step(int number, void (*body)());
  // The online-time segment ends and the record is saved; once per run however often quit is heard.
  void QuitHandler();
  void PauseHandler(bool paused);

  float _escTime = 0.f;
};
