#pragma once
// Start-up wiring from the player manager up to the ad gate; the gate reads the player's record itself.
struct PlayerMgrServices;

// The player manager closes the open-app ad (after loading a player who removed all ads, and on that
// purchase) and tells the video buttons a video is ready, through the ad gate.
void ConnectPlayerAdCalls(PlayerMgrServices& services);
