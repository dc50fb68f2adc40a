#pragma once
// The start-up's check that every hook of every bag is connected: the battle's, the player manager's,
// the toasts', the store's, the network watcher's and the boss skills' notices. A hook
// whose service does not exist yet stays empty (its owner then skips the step); the check names each
// one, so the gap shows in the log.
#include <string>
#include <vector>

class PlayerMgr;

// "BattleServices.initSkills", "TipsViews.desc"... for every hook still empty, bag by bag.
std::vector<std::string> UnsetHooks(const PlayerMgr& players);

// One warning per unset hook.
void LogUnsetHooks(const PlayerMgr& players);
