#pragma once
// The player manager's view of the loaded configuration: the managers' rows copied in file order.
// Call after LoadConfigTables; the rows are shared with the managers, not copied field by field.
#include "data/player/PlayerTables.h"
#include "data/tables/ConfigTables.h"

PlayerTables MakePlayerTables(const ConfigTables& tables);
PlayerTables MakePlayerTables();
