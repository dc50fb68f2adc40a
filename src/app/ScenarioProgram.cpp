/*
 * Boots the game inside this process on a simulated clock, plays the scenario's steps against it
 * and turns their results into an exit code. Run makes the device doubles first and then the host,
 * whose constructor already boots, so a failed start is found before a step is played. A restart
 * keeps the host, the clock, the doubles and the folder's path, and replaces the engine and the
 * resettable statics between Quit and Boot.
 */
#include "app/ScenarioProgram.h"

#include <fmt/format.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <system_error>

#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "app/Scenario.h"
#include "core/NTPDate.h"
#include "data/player/PlayerMgr.h"
#include "device/GamePlayer.h"
#include "device/GamePlayerDouble.h"
#include "device/StoreClient.h"
#include "device/StoreClientDouble.h"
#include "engine/app/Engine.h"
#include "engine/backend/SdlBackend.h"
#include "engine/core/ScopedHook.h"
#include "engine/core/StaticReset.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/time/ClockSource.h"

namespace {

namespace fs = std::filesystem;

// A Monday morning: two hours later is the same day, a day later the next.
constexpr engine::UtcTime kStart =
    std::chrono::sys_days(std::chrono::year(2026) / 1 / 5) + std::chrono::hours(9);

class ProgramHost final : public ScenarioHost {
 public:
  // The options are copied, since the host changes its own `window` flag; the devices are only
  // referenced, so they must outlive the host, as they do in Run by being declared before it.
  ProgramHost(const ScenarioProgramOptions& options, ScenarioDevices& devices)
      : _options(options), _devices(devices), _clock(std::make_shared<engine::HarnessClockSource>(kStart)) {
    Boot();
  }
  // Run's early return after a failed boot ends here too, so the engine is torn down on that path
  // as well.
  ~ProgramHost() override { Quit(); }

  // Restart destroys the engine and makes another, so a reference taken before a restart must not
  // be used after it.
  engine::Engine& Engine() override { return *_engine; }
  fs::path DataFolder() const override { return _options.dataFolder; }
  // The order matters: the folder is altered after the quit save, which could otherwise overwrite
  // the change, and before the new boot reads it. The clock jumps while no engine exists, so the
  // next one starts at the later time instead of seeing the gap pass in a frame.
  void Restart(std::chrono::seconds away, const FolderChange& layFolder) override {
    Quit();
    ForgetTheProcess();
    if (layFolder) layFolder(_options.dataFolder);
    _clock->jump(away);
    Boot();
  }
  const std::string& BootError() const { return _bootError; }

 private:
  void Boot() {
    RegisterGameComponents();
    engine::EngineConfig config;
    config.dataRoot = _options.dataFolder.string();
    config.assetsRoot = _options.assets.string();
    config.loadBootScene = true;
    // Each boot gets the same clock object, which is how a jump made between two engines reaches
    // the second.
    config.clock = _clock;
    config.randomSeed = 1;
    _engine = std::make_unique<engine::Engine>(std::move(config));
    // The doubles must be in place before the first step below, in which the game starts and may
    // already call them.
    device::setGamePlayer(_devices.platform);
    device::setStoreClient(_devices.store);
    if (_options.window) ShowInWindow();
    // The launcher starts the game in the first frame.
    _engine->step(ScenarioScreen::kFrame);
    if (const auto& failure = GameLauncher::Failure()) _bootError = failure->text();
  }
  void ShowInWindow() {
    std::string error;
    _window = engine::SdlBackend::open(*_engine, "Quarnfell", error);
    if (!_window) {
      _options.say(fmt::format("quarnfell: no window ({}); the scenario runs headless\n", error));
      // Cleared in the host's copy, so the boots after a restart stay headless without trying or
      // reporting again.
      _options.window = false;
      return;
    }
    // Hooked into the render phase, the window is served by each step, so the inherited Frame
    // works for it unchanged. The hook captures this host and uses `_window`, and must be dropped
    // before the window is.
    _present = _engine->addPhaseHook(engine::FramePhase::Render, [this] {
      _window->pump();
      _renderer.render(_engine->sceneTree(), _frame);
      _window->present(_frame);
    });
  }
  // What a new process would start without: the singletons and statics of the last run (the command
  // line's network clock server stays).
  static void ForgetTheProcess() {
    // Held by value, because settings() gives access to the live object, which the reset may
    // clear.
    const Foundation::NTPDate::Settings server = Foundation::NTPDate::settings();
    engine::StaticReset::runAll();
    Foundation::NTPDate::settings() = server;
  }
  // Without an engine there is nothing to quit. The teardown runs while the hook and the window
  // still exist; then the hook goes before the window it draws to, and the engine both were made
  // from goes last.
  void Quit() {
    if (!_engine) return;
    _engine->teardown();
    _present.reset();
    _window.reset();
    _engine.reset();
  }

  ScenarioProgramOptions _options;
  ScenarioDevices& _devices;
  std::shared_ptr<engine::HarnessClockSource> _clock;
  std::unique_ptr<engine::Engine> _engine;
  std::unique_ptr<engine::SdlBackend> _window;
  std::optional<engine::ScopedHook> _present;
  engine::render::SoftwareRenderer _renderer;
  engine::render::Frame _frame;
  std::string _bootError;
};

}  // namespace

namespace ScenarioProgram {

// The clock's tick count in the name keeps one run's folder apart from another's. An error in
// creating it is not reported here; the path is returned either way.
fs::path FreshDataFolder() {
  const auto stamp = std::chrono::system_clock::now().time_since_epoch().count();
  fs::path folder = fs::temp_directory_path() / fmt::format("quarnfell-scenario-{}", stamp);
  std::error_code ignored;
  fs::create_directories(folder, ignored);
  return folder;
}

// Only the save file counts: a folder with other files in it passes, and so does one that does not
// exist yet.
std::string FolderProblem(const fs::path& folder) {
  std::error_code ignored;
  if (fs::exists(folder / PlayerMgr::kFileName, ignored))
    return fmt::format("the scenario plays a new player, and {} already holds a save", folder.string());
  return {};
}

int Run(const ScenarioProgramOptions& options) {
  ScenarioDevices devices = ScenarioDevices::Make();
  ProgramHost host(options, devices);
  if (!host.BootError().empty()) {
    options.say(fmt::format("quarnfell: cannot start: {}\n", host.BootError()));
    return 1;
  }
  const auto results = Scenario::Run(host, devices, {options.screenshots, options.say});
  int failed = 0;
  for (const auto& result : results) failed += result.Passed() ? 0 : 1;
  // With 13 results of which 2 failed this says 11 of 13, and the exit code is 1.
  options.say(fmt::format("scenario: {} of {} steps passed; data in {}\n", results.size() - failed,
                          results.size(), options.dataFolder.string()));
  return failed == 0 ? 0 : 1;
}

}  // namespace ScenarioProgram
