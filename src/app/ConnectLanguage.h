#pragma once
// Start-up wiring of the player's language to the language controller.
struct PlayerMgrServices;

// A new player's index comes from the device's language; a saved index sets the language.
void ConnectLanguage(PlayerMgrServices& services);
