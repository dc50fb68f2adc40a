/*
 * Maps the device's language to an index in the settings list and hands that to the player manager
 * as a hook.
 */
#include "app/ConnectLanguage.h"

#include "data/player/PlayerMgr.h"

namespace {

constexpr int kEnglishIndex = 3;

}  // namespace

int PlayerLanguageIndex(engine::SystemLanguage device) {
  using engine::SystemLanguage;
  switch (device) {
    case SystemLanguage::Chinese:
      // These numbers are positions in the settings list and must follow its order; 3 is missing
      // from the cases because English is reached through the default.
      return 0;
    case SystemLanguage::ChineseSimplified:
      return 1;
    case SystemLanguage::ChineseTraditional:
      return 2;
    case SystemLanguage::Japanese:
      return 4;
    case SystemLanguage::Korean:
      return 5;
    case SystemLanguage::German:
      return 6;
    case SystemLanguage::French:
      return 7;
    case SystemLanguage::Portuguese:
      return 8;
    case SystemLanguage::Indonesian:
      return 9;
    default:  // English, and Swedish, Danish, Thai, Arabic and Russian, which the list lacks
      return kEnglishIndex;
  }
}

void ConnectLanguage(PlayerMgrServices& services) {
  // The device is asked on each call, not once at wiring.
  services.deviceLanguage = [] { return PlayerLanguageIndex(engine::Application::systemLanguage()); };
}
