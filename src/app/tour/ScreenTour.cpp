/*
 * Plays each chosen stop's script in a newly started game and writes one PNG per stop and
 * language. Run picks the stops and makes the folder; TakePicture then sets up a data folder, an
 * engine and a StopPlay for each pair. An Update hook calls StopPlay::EachFrame, which moves the
 * script on until the shot is due; TourBackend then asks for a frame and hands it to Present,
 * which writes it and quits. They share one error string, and the first failure ends the tour.
 */
#include "app/tour/ScreenTour.h"

#include <fmt/format.h>
#include <unistd.h>

#include <memory>
#include <optional>

#include "app/AutoPlayTaps.h"
#include "app/FrameClock.h"
#include "app/GameLauncher.h"
#include "app/RegisterAll.h"
#include "data/player/PlayerMgr.h"
#include "device/DesktopGamePlayer.h"
#include "device/GamePlayer.h"
#include "engine/app/Application.h"
#include "engine/app/Engine.h"
#include "engine/backend/Backend.h"
#include "engine/core/ScopedHook.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/render/SoftwareRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/ui/UiSystem.h"
#include "ui/Language.h"
#include "ui/LanguageCtrl.h"

// Do, Tap and Wait only record a step and return the script for chaining; StopPlay carries the
// steps out later.
TourScript& TourScript::Do(std::function<void()> action) {
  _steps.push_back({Step::Kind::Do, std::move(action), {}, 0.0});
  return *this;
}

TourScript& TourScript::Tap(std::string path) {
  _steps.push_back({Step::Kind::Tap, {}, std::move(path), 0.0});
  return *this;
}

TourScript& TourScript::Wait(double seconds) {
  _steps.push_back({Step::Kind::Wait, {}, {}, seconds});
  return *this;
}

void ScreenTour::Add(std::string screen, std::function<void(TourScript&)> script) {
  _stops.push_back({std::move(screen), std::move(script)});
}

// The pointer leads into the tour's own list, so the tour must outlive it. Of two stops with the
// same name the first is found.
const TourStop* ScreenTour::Find(const std::string& screen) const {
  for (const TourStop& stop : _stops)
    if (stop.screen == screen) return &stop;
  return nullptr;
}

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFinger = 0;
constexpr uint64_t kSeed = 1;
// A stop still busy after a minute of game time waits on something that never comes.
constexpr int kMostFrames = 60 * 60;

struct TourLanguage {
  const char* code;
  Language language;
};
constexpr TourLanguage kLanguages[] = {
    {"en", Language::English},
    {"zh", Language::ChineseSimplified},
    {"th", Language::Thai},
};

// As the settings list switches it (and saves it); a language the list does not hold, as the device's
// language does.
void SetPlayerLanguage(Language language) {
  const int index = PlayerLanguage::IndexOf(language);
  PlayerMgr* players = PlayerMgr::Instance();
  // The round trip through LanguageAt proves the index: whatever IndexOf gives for an unlisted
  // language is not mistaken for an entry.
  if (players && players->GetPlayer() && PlayerLanguage::LanguageAt(index) == language)
    players->OnPlayerLanguageChanged(index);
  else if (LanguageCtrl* languages = LanguageCtrl::Instance())
    languages->SetLanguage(language);
}

// One picture: the script played over a started game, then the frame written once the screen settled.
class StopPlay {
 public:
  StopPlay(engine::Engine& engine, const TourStop& stop, Language language, std::filesystem::path file,
           std::string& error)
      : _engine(engine), _stop(stop), _language(language), _file(std::move(file)), _error(error) {
    stop.script(_script);
  }

  // Each call does one thing at most and returns, so the game runs between steps. A tap pressed in
  // one frame is released in the next, and the step after it comes no sooner than the frame after
  // that.
  void EachFrame() {
    if (_shotDue || _written) return;
    // Tested before the start-up check, so a game that never finishes starting also ends here.
    if (engine::Time::frameCount() > kMostFrames) return Fail("the stop did not settle within a minute");
    if (GameLauncher::CompletedSteps() < GameLauncher::kStepCount) return;
    if (_down) return Release();
    if (engine::Time::unscaledTimeAsDouble() + 1e-9 < _waitUntil) return;
    // Set before the first step, so the windows the script opens find the language already chosen.
    if (!_languageSet) {
      SetPlayerLanguage(_language);
      _languageSet = true;
      return;
    }
    if (_next < _script.Steps().size()) return Play(_script.Steps()[_next++]);
    // Entered once, after the last step: the script's end starts a final wait, and the call that
    // finds it over makes the shot due.
    if (!_settled) {
      _settled = true;
      return WaitFor(ScreenTour::kSettleSeconds);
    }
    _shotDue = true;
  }

  bool ShotDue() const { return _shotDue && !_written; }

  void Present(const engine::render::Frame& frame) {
    _written = true;
    if (!frame.writePng(_file.string())) Fail("cannot write " + _file.string());
    engine::Application::quit();
  }

 private:
  void Play(const TourScript::Step& step) {
    switch (step.kind) {
      case TourScript::Step::Kind::Do:
        if (step.action) step.action();
        return;
      case TourScript::Step::Kind::Tap:
        return Press(step.path);
      case TourScript::Step::Kind::Wait:
        return WaitFor(step.seconds);
    }
  }

  // Counts from the current time, so a wait begins when its step is played.
  void WaitFor(double seconds) { _waitUntil = engine::Time::unscaledTimeAsDouble() + seconds; }

  void Press(const std::string& path) {
    engine::SceneObject* target = engine::SceneObject::find(path);
    engine::InputQueue* queue = engine::Input::queue();
    if (!target || !target->activeInHierarchy() || !queue) return Fail("nothing shown to tap at " + path);
    // Canvases are placed at each frame's start; the press must meet the same layout.
    _engine.ui().placeRootCanvases();
    const engine::Vector2 point = AutoPlayTaps::ScreenPointOf(*target);
    queue->touchDown(kFinger, point);
    _down = point;
  }

  // Lifts the finger where it went down, even if the target has moved since.
  void Release() {
    if (engine::InputQueue* queue = engine::Input::queue()) queue->touchUp(kFinger, *_down);
    _down.reset();
  }

  void Fail(const std::string& why) {
    if (_error.empty()) _error = fmt::format("{}: {}", _stop.screen, why);
    // Marks the stop as finished, not only as written: EachFrame does nothing more and ShotDue
    // stays false.
    _written = true;
    engine::Application::quit();
  }

  engine::Engine& _engine;
  const TourStop& _stop;
  Language _language;
  std::filesystem::path _file;
  std::string& _error;
  TourScript _script;
  size_t _next = 0;
  bool _languageSet = false;
  bool _settled = false;
  bool _shotDue = false;
  bool _written = false;
  double _waitUntil = 0.0;
  std::optional<engine::Vector2> _down;
};

class TourBackend final : public engine::HeadlessBackend {
 public:
  explicit TourBackend(StopPlay& play) : HeadlessBackend(kFrameSeconds), _play(play) {}
  bool wantsFrame() override { return _play.ShotDue(); }
  void present(const engine::render::Frame& frame) override { _play.Present(frame); }

 private:
  StopPlay& _play;
};

// A data folder of its own for each picture, removed after it.
class FreshDataFolder {
 public:
  FreshDataFolder() {
    static int made = 0;
    // The process id keeps tours running side by side apart, and the counter keeps this tour's
    // pictures apart. A folder left under the same name is emptied first.
    _path = std::filesystem::temp_directory_path() / fmt::format("quarnfell-tour-{}-{}", ::getpid(), ++made);
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
    std::filesystem::create_directories(_path, ignored);
  }
  ~FreshDataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
  }
  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// The program's own start-up on a fresh folder, then the stop; false with the error set.
bool TakePicture(const TourStop& stop, const TourLanguage& language, const ScreenTourOptions& options,
                 std::string& error) {
  // Declared first so that it is destroyed last: the folder goes only after the engine using it.
  FreshDataFolder data;
  const auto file = options.folder / fmt::format("{}-{}.png", stop.screen, language.code);
  // Each picture is a new start: the singletons and statics of the last one's game go first.
  engine::StaticReset::runAll();
  // Before the boot scene is built: its launcher object names the launcher's type.
  RegisterGameComponents();
  engine::EngineConfig config;
  config.dataRoot = data.path().string();
  config.assetsRoot = options.assets.string();
  config.loadBootScene = true;
  config.randomSeed = kSeed;
  // Time moves with the frames alone, so the same tour draws the same pictures.
  config.clock = std::make_shared<FrameClockSource>();
  engine::Engine engine(std::move(config));
  device::setGamePlayer(std::make_shared<device::DesktopGamePlayer>());
  StopPlay play(engine, stop, language.language, file, error);
  // Declared after `play`, so the hook is gone before the object it calls.
  const engine::ScopedHook driver =
      engine.addPhaseHook(engine::FramePhase::Update, [&] { play.EachFrame(); });
  TourBackend backend(play);
  engine::render::SoftwareRenderer renderer;
  engine.run(backend, &renderer);
  engine.teardown();
  // An error from the stop itself is kept over a start-up failure.
  if (const auto& failure = GameLauncher::Failure(); failure && error.empty())
    error = fmt::format("{}: cannot start: {}", stop.screen, failure->text());
  if (!error.empty()) return false;
  if (options.say) options.say(file.string() + "\n");
  return true;
}

}  // namespace

namespace ScreenTourRun {

bool Run(const ScreenTour& tour, const ScreenTourOptions& options, std::string& error) {
  std::vector<const TourStop*> stops;
  // The name is checked before the folder is made, so an unknown stop leaves nothing on disk.
  if (!options.only.empty()) {
    const TourStop* stop = tour.Find(options.only);
    if (!stop) {
      error = "the tour has no stop " + options.only;
      return false;
    }
    stops.push_back(stop);
  } else {
    for (const TourStop& stop : tour.Stops()) stops.push_back(&stop);
  }
  std::error_code ec;
  std::filesystem::create_directories(options.folder, ec);
  if (ec || !std::filesystem::is_directory(options.folder)) {
    error = "cannot make the folder " + options.folder.string();
    return false;
  }
  // Two stops in the three languages make six pictures, each a full start of the game. A failure
  // leaves the pictures already written in place.
  for (const TourStop* stop : stops)
    for (const TourLanguage& language : kLanguages)
      if (!TakePicture(*stop, language, options, error)) return false;
  return true;
}

}  // namespace ScreenTourRun
