#pragma once
// Start-up wiring of the ad gate and the game's clock to the player manager.
class PlayerMgr;

// The ad gate reads the player's ad-removal flags and sound setting, stamps lastAdsTime with the game's
// "now" and runs the two attribution steps after each interstitial shown. A gone manager reads as a
// player without purchases and with sound on.
void ConnectAdGate(PlayerMgr& players);

// The player's "now" becomes the network clock's time.
void UseNetworkClock(PlayerMgr& players);
