#include "app/ConnectAdGate.h"

#include "data/player/PlayerMgr.h"
#include "engine/app/Application.h"
#include "engine/core/Handle.h"
#include "engine/time/Clock.h"
#include "platform/IAAMgr.h"

void ConnectAdGate(PlayerMgr& players) {
  engine::Handle<PlayerMgr> handle(&players);
  auto record = [handle]() -> Player* {
    PlayerMgr* live = handle.get();
    return live && live->GetPlayer() ? &live->player() : nullptr;
  };
  AdGateServices services;
  services.GetIAPNoAd = [handle, record] { return record() && handle.get()->GetIAPNoAd(); };
  services.GetIAPNoAllAd = [handle, record] { return record() && handle.get()->GetIAPNoAllAd(); };
  services.IsVolumePlay = [record] { return !record() || record()->isVolumePlay; };
  services.IsNotReachable = [] {
    return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
  };
  services.Now = [handle] {
    PlayerMgr* live = handle.get();
    return live ? live->Now() : engine::Clock::utcNow();
  };
  services.UpdateAdjustWatchAd = [handle, record] {
    if (record()) handle.get()->UpdateAdjustWatchAd();
  };
  services.SetLastAdsTime = [record](engine::DateTime now) {
    if (Player* player = record()) player->lastAdsTime = now;
  };
  services.CheckWatchAdAdjust = [handle, record] {
    if (record()) handle.get()->CheckWatchAdAdjust();
  };
  IAAMgr::Instance()->Configure(std::move(services));
}

void ConnectPlayerAdCalls(PlayerMgrServices& services) {
  services.closeOpenAd = [] { IAAMgr::Instance()->CloseOpenAd(); };
  services.notifyVideoReady = [](bool ready) { IAAMgr::Instance()->NotifyAll(ready); };
}
