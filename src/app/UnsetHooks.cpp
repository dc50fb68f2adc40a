#include "app/UnsetHooks.h"

#include "core/LogUtility.h"
#include "data/player/PlayerMgr.h"
#include "platform/IAAMgr.h"

namespace {

void AddUnset(std::vector<std::string>& out, const char* owner,
              const std::vector<std::pair<const char*, bool>>& hooks) {
  for (const auto& [name, set] : hooks)
    if (!set) out.push_back(std::string(owner) + "." + name);
}

}  // namespace

std::vector<std::string> UnsetHooks(const PlayerMgr& players) {
  std::vector<std::string> unset;
  AddUnset(unset, "PlayerMgr", players.Services().Hooks());
  AddUnset(unset, "IAAMgr", IAAMgr::Instance()->Services().Hooks());
  return unset;
}

void LogUnsetHooks(const PlayerMgr& players) {
  for (const std::string& hook : UnsetHooks(players))
    Foundation::LogUtility::LogWarning("start-up: the hook " + hook + " is not connected");
}
