#pragma once
// The start-up's check that every service hook is connected. A hook whose service does not exist yet
// stays empty (its owner then skips the step); the check names each one, so the gap shows in the log.
#include <string>
#include <vector>

class PlayerMgr;

// "PlayerMgr.moneyAdd", "IAAMgr.IsNotReachable"... for every hook still empty.
std::vector<std::string> UnsetHooks(const PlayerMgr& players);

// One warning per unset hook.
void LogUnsetHooks(const PlayerMgr& players);
