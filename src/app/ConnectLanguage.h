#pragma once
// Start-up wiring of the player's language. The language controller (the table, the current language,
// the fonts) does not exist yet, so:
// - a new player's language index comes straight from the device's language, mapped as the controller
//   maps it (device language -> interface language -> the settings list's index; a language the list
//   lacks is English);
// - `languageChanged`, which applies a returning player's saved language, stays unconnected and is named
//   by the start-up's check of unset hooks. Once the controller lands, both hooks go to it:
//   deviceLanguage reads the index of its current language, languageChanged sets its language.
#include "engine/app/Application.h"

struct PlayerMgrServices;

// The settings list's index (Player.language) of a device language.
int PlayerLanguageIndex(engine::SystemLanguage device);

void ConnectLanguage(PlayerMgrServices& services);
