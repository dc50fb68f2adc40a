#pragma once
// Start-up wiring between the ad gate and the player manager, both ways.
class PlayerMgr;
struct PlayerMgrServices;

// The ad gate reads the player's ad-removal flags and sound setting, stamps lastAdsTime with the game's
// "now" and runs the two attribution steps after each interstitial shown. A gone manager reads as a
// player without purchases and with sound on.
void ConnectAdGate(PlayerMgr& players);

// The player manager closes the open-app ad (after loading a player who removed all ads, and on that
// purchase) and tells the video buttons a video is ready, through the ad gate.
void ConnectPlayerAdCalls(PlayerMgrServices& services);
