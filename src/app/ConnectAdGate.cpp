/*
 * Each hook looks up the ad gate when it is called, not when it is wired.
 */
#include "app/ConnectAdGate.h"

#include "data/player/PlayerMgr.h"
#include "platform/IAAMgr.h"

void ConnectPlayerAdCalls(PlayerMgrServices& services) {
  services.closeOpenAd = [] { IAAMgr::Instance()->CloseOpenAd(); };
  services.notifyVideoReady = [](bool ready) { IAAMgr::Instance()->NotifyAll(ready); };
}
