#include "app/GameBoot.h"

#include <memory>
#include <utility>
#include <vector>

#include "app/ConnectAdGate.h"
#include "app/ConnectLanguage.h"
#include "app/ConnectPlatform.h"
#include "app/RegisterAll.h"
#include "app/UnsetHooks.h"
#include "core/NTPDate.h"
#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "data/player/PlayerTablesFromConfig.h"
#include "data/tables/ConfigTables.h"
#include "engine/core/Handle.h"
#include "engine/time/Clock.h"
#include "platform/AdjustContentCtrl.h"
#include "platform/PlatformFactory.h"

namespace GameBoot {

namespace {

// The network clock leaves with the quit teardown; the final save then falls back to the device's UTC
// time, as the clock itself would without a reply.
engine::DateTime NetworkNow() {
  if (Foundation::NTPDate* clock = Foundation::NTPDate::Instance()) return clock->Date();
  return engine::Clock::utcNow();
}

void LoadPlayerPower() {
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  std::vector<std::pair<PowerType, int>> saved;
  for (const auto& power : players->player().powers)
    if (power) saved.emplace_back(power->typeId, power->lv);
  PowerInfoMgr::Instance()->LoadPlayerPower(saved);
}

// Every hook the manager's load and operations call, connected before the load.
PlayerMgrServices BootServices() {
  PlayerMgrServices services;
  services.now = NetworkNow;
  services.loadPlayerPower = LoadPlayerPower;
  ConnectPlatformReports(services);
  ConnectPlayerAdCalls(services);
  ConnectLanguage(services);
  return services;
}

void SaveAtQuit(engine::Engine& engine, PlayerMgr* players) {
  engine::Handle<PlayerMgr> handle(players);
  engine::ScopedHook save = engine.addQuitHook([handle] {
    if (PlayerMgr* live = handle.get()) live->RecordPlayer();
  });
  save.release();  // the record is saved whenever this engine quits: the hook lasts as long as the engine
}

}  // namespace

void Run(engine::Engine& engine) {
  RegisterGameComponents();
  // The platform starts first: the tables' A/B group is its answer.
  PlatformFactory::Instance()->initSDK();
  ConnectABTest();
  auto* audio = PelkFramework::AudioCtrl::Instance();
  audio->Init();
  LoadConfigTables();
  AdjustContentCtrl::Instance()->Init();
  Foundation::NTPDate::Instance();  // starts the first synchronisation before the save reads "now"

  PlayerMgr* players = PlayerMgr::Instance();
  if (!players) return;
  players->Configure(std::make_shared<PlayerTables>(MakePlayerTables()), BootServices());
  ConnectAdGate(*players);
  players->ReadFile();
  players->LoadPlayerBall();
  players->InitPlayerAllBall();
  LoadPlayerPower();
  // The effect switch starts on in the audio service; the saved choice must win from the first sound.
  audio->SwitchOtherAudio(players->player().isVolumePlay_Other);
  SaveAtQuit(engine, players);
  LogUnsetHooks(*players);
}

}  // namespace GameBoot
