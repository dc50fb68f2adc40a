/*
 * Gathers the names of empty hooks from six bags and logs a warning for each. A bag's Hooks()
 * gives pairs of a name and whether it is set; AddUnset keeps the unset ones and puts the owner in
 * front, so {"desc", false} from TipsViews becomes "TipsViews.desc".
 */
#include "app/UnsetHooks.h"

#include "battle/boss/BossSkillNotices.h"
#include "battle/flow/BattleServices.h"
#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "platform/IAPCtrl.h"
#include "platform/NetworkCtrl.h"
#include "platform/TipsCtrl.h"

namespace {

void AddUnset(std::vector<std::string>& out, const char* owner,
              const std::vector<std::pair<const char*, bool>>& hooks) {
  for (const auto& [name, set] : hooks)
    if (!set) out.push_back(std::string(owner) + "." + name);
}

}  // namespace

// Call it once the singletons exist, as each Instance() is used without a null test.
std::vector<std::string> UnsetHooks(const PlayerMgr& players) {
  std::vector<std::string> unset;
  AddUnset(unset, "BattleServices", BattleServices::Instance()->Hooks());
  AddUnset(unset, "PlayerMgr", players.Services().Hooks());
  AddUnset(unset, "TipsViews", TipsCtrl::Instance()->Views().Hooks());
  AddUnset(unset, "IAPCtrl", IAPCtrl::Instance()->Connected().Hooks());
  AddUnset(unset, "NetworkCtrl", NetworkCtrl::Instance()->Connected().Hooks());
  AddUnset(unset, "BossSkillNotices", BossSkillNotices::Instance()->Hooks());
  return unset;
}

void LogUnsetHooks(const PlayerMgr& players) {
  for (const std::string& hook : UnsetHooks(players))
    Foundation::LogUtility::LogWarning("start-up: the hook " + hook + " is not connected");
}
