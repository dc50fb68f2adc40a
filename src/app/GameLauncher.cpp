/*
 * Runs the start-up as numbered steps, each wrapped so that an exception stops the chain, is
 * recorded and asks the program to quit. start() goes through the early steps, the data steps and
 * the screens, while StartWithoutScreens ends after the data steps and rethrows a failure.
 * Progress lives in one static run state, which the pause and quit handlers read before they save.
 * The order matters, because later steps use what earlier ones set up: the tables need the
 * platform's group, and the first level needs the player's record.
 */
#include "app/GameLauncher.h"

#include <fmt/format.h>

#include <clocale>
#include <locale>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "app/BattleBoot.h"
#include "app/ConnectAdGate.h"
#include "app/ConnectLanguage.h"
#include "app/ConnectMainPage.h"
#include "app/ConnectPlatform.h"
#include "app/ConnectRedDots.h"
#include "app/ConnectServices.h"
#include "app/UnsetHooks.h"
#include "battle/props/PropCtrl.h"
#include "core/NTPDate.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/player/PlayerTablesFromConfig.h"
#include "data/tables/ConfigTables.h"
#include "engine/app/Application.h"
#include "engine/app/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/input/Input.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"
#include "mainpage/guide/UIMainPageGuide.h"
#include "mainpage/page/UIMainPage.h"
#include "mainpage/shared/GameGuideCtrl.h"
#include "mainpage/shared/UIFxCtrl.h"
#include "platform/AdjustContentCtrl.h"
#include "platform/CountDownCtrl.h"
#include "platform/IAPCtrl.h"
#include "platform/NetworkCtrl.h"
#include "platform/NotificationInfoCtrl.h"
#include "platform/PlatformFactory.h"
#include "ui/LanguageCtrl.h"
#include "ui/RedDotCtrl.h"
#include "ui/UIController.h"
#include "ui/UIPrefabPath.h"
#include "windows/offline/UIOfflineWindow.h"

namespace {

// What belongs to the run rather than to one launcher object: the sequence runs once, the quit handler
// once, and the quit saves only after the record has been read.
struct RunState {
  // Set before the first step runs, so a second launcher object does nothing even when the first
  // start failed.
  bool startBegun = false;
  // Stays at the step before a failure: a throw in step 9 leaves it at 8.
  int completed = 0;
  bool recordRead = false;
  bool quitHandled = false;
  std::optional<GameLauncher::StartFailure> failure;
};

// Not registered with StaticReset, unlike Run(), which is how the options outlast the reset
// between runs.
GameLauncher::ProgramOptions& Program() {
  static GameLauncher::ProgramOptions options;
  return options;
}

RunState& Run() {
  static RunState state;
  // The comma expression registers the reset once, on first use. The reset assigns a fresh state
  // in place, so references to it stay valid.
  static const bool registered = (engine::StaticReset::add(&state, [] { state = RunState{}; }), true);
  (void)registered;
  return state;
}

// Looked up by position, step number minus one, so the names must stay in the order of the steps.
constexpr const char* kStepNames[GameLauncher::kStepCount] = {
    "culture",         "engine log",           "platform SDK",      "screen awake", "audio",
    "language table",  "configuration tables", "attribution table", "save",         "cannon data",
    "power levels",    "service controllers",  "first screen",      "first level",  "login days",
    "network watcher", "notifications"};

// Throws instead of returning null, so a step that needs the record and finds none fails as that
// step.
PlayerMgr& Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) throw std::logic_error("no player record");
  return *players;
}

// The network clock leaves with the quit teardown; the final save then falls back to the device's UTC
// time, as the clock itself would without a reply.
engine::DateTime NetworkNow() {
  if (Foundation::NTPDate* clock = Foundation::NTPDate::Instance()) return clock->Date();
  return engine::Clock::utcNow();
}

// Every hook the manager's load and operations call, connected before the load.
PlayerMgrServices PlayerServices() {
  PlayerMgrServices services;
  services.now = NetworkNow;
  ConnectPlatformReports(services);
  ConnectPlayerAdCalls(services);
  ConnectLanguage(services);
  ConnectMainPage(services);
  return services;
}

// Numbers and dates that the game formats or parses follow one culture whatever the device's.
void SetCulture() {
  std::locale::global(std::locale::classic());
  std::setlocale(LC_ALL, "C");
}

void StartPlatform() {
  PlatformFactory::Instance()->initSDK();
  // The tables' A/B group is the platform's answer, asked at the first table read (step 7).
  ConnectABTest();
}

void ReadSave() {
  Foundation::NTPDate::Instance();  // starts the first synchronisation before the save reads "now"
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players) throw std::logic_error("no player manager");
  players->Configure(std::make_shared<PlayerTables>(MakePlayerTables()), PlayerServices());
  players->ReadFile();
  // Set as soon as the read returns, before the notices and the audio switch: if one of those
  // throws, the quit may still save the record that was read.
  Run().recordRead = true;
  if (Program().notice)
    for (const std::string& line : players->ReadNotices()) Program().notice(line);
  // The effect switch starts on in the audio service; the saved choice must win from the first sound.
  PelkFramework::AudioCtrl::Instance()->SwitchOtherAudio(players->player().isVolumePlay_Other);
}

// The hooks are connected before the controllers start and the red-dot conditions before
// RedDotCtrl's Init, so that an Init which uses them finds them in place.
void StartServiceControllers() {
  ConnectServiceControllers();
  UIFxCtrl::Instance()->Init();
  IAPCtrl::Instance()->Init();
  ConnectRedDotConditions();
  RedDotCtrl::Instance()->Init();
  CountDownCtrl::Instance()->Init();
}

void OpenFirstScreen() {
  UIController* ui = UIController::Instance();
  if (!ui) throw std::runtime_error("no screen controller");
  // A completed guide step opens the main page and, when due, the offline window; otherwise the
  // guide page opens and no offline check is made. Only the pages' results are tested, since the
  // game cannot go on without one.
  if (GameGuideCtrl::Instance()->CheckComplete(GuideType::UnlockBattery_103)) {
    if (!ui->OpenPage<UIMainPage>(UIPrefabPath::UI_MainPage))
      throw std::runtime_error("the main page did not open");
    if (Players().ShouldShowOffline())
      ui->OpenWindow<UIOfflineWindow>(UIPrefabPath::UI_OfflineWindow, {}, false, true, false);
  } else if (!ui->OpenPage<UIMainPageGuide>(UIPrefabPath::UI_MainPageGuide)) {
    throw std::runtime_error("the guide page did not open");
  }
}

void StartNetworkWatcher() {
  // With no settings or the flag off, the watcher is not started and the step still counts as
  // completed.
  const auto& settings = WexCommonUtilMgr::Instance()->CommonUtil();
  if (settings && settings->isNeedNetwork) NetworkCtrl::Instance()->Init();
}

}  // namespace

void GameLauncher::SetProgramOptions(ProgramOptions options) {
  Program() = std::move(options);
}

std::string GameLauncher::StartFailure::text() const {
  return fmt::format("step {} ({}): {}", step, name, message);
}

const std::optional<GameLauncher::StartFailure>& GameLauncher::Failure() {
  return Run().failure;
}

int GameLauncher::CompletedSteps() {
  return Run().completed;
}

const char* GameLauncher::StepName(int step) {
  // Steps count from 1: 1 gives "culture" and 17 "notifications", while 0 or 18 gives an empty
  // string instead of reading outside the table.
  return step >= 1 && step <= kStepCount ? kStepNames[step - 1] : "";
}

// The body is a plain function pointer, so the step lambdas capture nothing and reach their data
// through singletons and statics. The returned false is what ends the callers' && chains.
bool GameLauncher::Step(int number, void (*body)()) {
  try {
    body();
  } catch (const std::exception& e) {
    // Keeps the exception itself beside its text, so that StartWithoutScreens can rethrow it with
    // its original type.
    Run().failure = StartFailure{number, StepName(number), e.what(), std::current_exception()};
    engine::Log::error("start-up stopped at " + Run().failure->text());
    engine::Application::quit();
    return false;
  }
  Run().completed = number;
  return true;
}

void GameLauncher::start() {
  RunState& run = Run();
  if (run.startBegun) return;
  run.startBegun = true;
  if (StartSteps()) Init();
}

void GameLauncher::StartWithoutScreens() {
  RunState& run = Run();
  // Unlike start(), which ignores a repeat, this throws: a caller that expects a fresh start must
  // not go on with the state of an old one.
  if (run.startBegun) throw std::logic_error("the start-up has already run");
  run.startBegun = true;
  if (StartSteps() && DataSteps()) LogUnsetHooks(Players());
  if (run.failure) std::rethrow_exception(run.failure->error);
}

bool GameLauncher::StartSteps() {
  // Each && lets the next step run only after the one before it succeeded, so the written order is
  // the order of execution.
  return Step(1, SetCulture) && Step(2, [] { engine::Log::setEnabled(Program().showLog); }) &&
         Step(3, StartPlatform) && Step(4, [] { engine::Screen::keepAwake(true); });
}

bool GameLauncher::DataSteps() {
  InitLocalData();
  // InitLocalData returns nothing, so a failure in steps 5 to 7 is read from the run state.
  if (Run().failure) return false;
  return Step(8, [] { AdjustContentCtrl::Instance()->Init(); }) && Step(9, ReadSave) &&
         Step(10,
              [] {
                Players().LoadPlayerBall();
                Players().InitPlayerAllBall();
              }) &&
         Step(11, [] { Players().LoadPlayerPower(); }) && Step(12, StartServiceControllers);
}

void GameLauncher::Init() {
  if (!DataSteps()) return;
  WindowInit();
  // WindowInit reports a failure only through the run state, as InitLocalData does.
  if (Run().failure) return;
  if (!Step(17, [] { NotificationInfoCtrl::Instance()->RegisterMessage(); })) return;
  LogUnsetHooks(Players());
}

void GameLauncher::InitLocalData() {
  if (!Step(5, [] { PelkFramework::AudioCtrl::Instance()->Init(); })) return;
  if (!Step(6, [] { LanguageCtrl::Instance()->Init(); })) return;
  Step(7, [] { LoadConfigTables(); });
}

void GameLauncher::WindowInit() {
  if (!Step(13, OpenFirstScreen)) return;
  // The level number comes from the record read in step 9, so this step cannot move ahead of it.
  if (!Step(14, [] { BattleBoot::Start(Players().player().pveLv); })) return;
  if (!Step(15, [] { Players().CheckLoginDay(); })) return;
  Step(16, StartNetworkWatcher);
}

// Real time, so the back key works while the game is paused.
void GameLauncher::update() {
  if (!engine::Input::getKeyDown(engine::KeyCode::Escape)) return;
  const float now = engine::Time::realtimeSinceStartup();
  // Two presses less than 0.7 s apart quit. After a press at 10.0 s, one at 10.5 s quits, while
  // one at 10.8 s only becomes the press that the next one is measured from.
  if (now - _escTime < kQuitPressSeconds) {
    // Saves before the quit is requested. When onApplicationQuit calls the handler again,
    // quitHandled makes that call do nothing.
    QuitHandler();
    engine::Application::quit();
    return;
  }
  _escTime = now;
}

void GameLauncher::onApplicationPause(bool paused) {
  PauseHandler(paused);
}

void GameLauncher::onApplicationQuit() {
  QuitHandler();
}

void GameLauncher::PauseHandler(bool paused) {
  // Coming back from a pause does nothing here. There is no once-only flag as there is for
  // quitting, because a run can pause many times and each pause saves.
  if (!paused || !Run().recordRead) return;
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  players->CountOnlineTime(true);
  players->RecordPlayer();
}

void GameLauncher::QuitHandler() {
  RunState& run = Run();
  // A quit before the record was read leaves the flag unset and writes nothing.
  if (run.quitHandled || !run.recordRead) return;
  run.quitHandled = true;
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  players->CountOnlineTime(false);
  players->CheckGameTimeAdjust();
  // Last, so that whatever the two calls above change in the record is part of the save.
  players->RecordPlayer();
}
