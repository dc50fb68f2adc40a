/*
 * Adds rewards to the player through PlayerMgr, now or after a timer, and fills language texts
 * without letting a format error escape.
 */
#include "windows/result/RewardPay.h"

#include <vector>

#include "core/Timer.h"
#include "data/player/PlayerMgr.h"
#include "engine/text/Format.h"
#include "ui/LanguageCtrl.h"

namespace rewardpay {

void Pay(CoinType type, Foundation::Long2 amount, bool flyIn, engine::Vector3) {
  if (!flyIn) {
    if (PlayerMgr* players = PlayerMgr::Instance()) players->AddCoin(type, amount);
    return;
  }
  // The manager is looked up again when the timer fires, so nothing found at the start of the
  // fly-in has to stay valid.
  Foundation::Timer::Instance()->Register(kFlyInSeconds, true, [type, amount](std::vector<std::any>&) {
    if (PlayerMgr* players = PlayerMgr::Instance()) players->AddCoin(type, amount);
  });
}

std::string FormatText(int id, const std::string& arg0) {
  LanguageCtrl* languages = LanguageCtrl::Instance();
  const std::string pattern = languages ? languages->GetLanguageById(id) : std::string();
  try {
    return engine::text::format(pattern, arg0);
  } catch (const engine::text::FormatError&) {
    return pattern;
  }
}

}  // namespace rewardpay
