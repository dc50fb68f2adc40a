#include "app/ConnectLanguage.h"

#include "data/player/PlayerMgr.h"
#include "ui/Language.h"
#include "ui/LanguageCtrl.h"

void ConnectLanguage(PlayerMgrServices& services) {
  services.deviceLanguage = [] {
    LanguageCtrl* languages = LanguageCtrl::Instance();
    return PlayerLanguage::IndexOf(languages ? languages->GetLanguage() : Language::English);
  };
  services.languageChanged = [](int index) {
    if (LanguageCtrl* languages = LanguageCtrl::Instance())
      languages->SetLanguage(PlayerLanguage::LanguageAt(index));
  };
}
