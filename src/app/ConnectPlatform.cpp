/*
 * Stores callbacks through which the table and player layers reach the platform services without
 * depending on them directly.
 */
#include "app/ConnectPlatform.h"

#include "data/player/PlayerMgr.h"
#include "data/tables/ABTestCtrl.h"
#include "platform/AdjustContentCtrl.h"
#include "platform/PlatformFactory.h"

void ConnectABTest() {
  // Only the question is stored here; the platform is asked when it is called.
  ABTestCtrl::SetPlatformQuestion([] { return PlatformFactory::Instance()->GameABTest(); });
}

void ConnectPlatformReports(PlayerMgrServices& services) {
  services.reportAttribution = [](AdjustContentType kind, int param1, bool isSetOrderId) {
    AdjustContentCtrl* table = AdjustContentCtrl::Instance();
    // Both checks get the same kind and parameter, but only this one takes the order flag.
    table->Check(kind, param1, -1, isSetOrderId);
    table->CheckFireBase(kind, param1, -1);
  };
  services.analyticsEvent = [](const std::string& name, const PlatformFactory::Properties& properties) {
    PlatformFactory::Instance()->TAEventPropertie(name, properties);
  };
}
