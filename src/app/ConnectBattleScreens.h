#pragma once
// The screens of the battle's level-end road, opened through the screen controller by their path-table
// keys. When no page is open to hold them (a start-up without its first screen), the road goes on without
// the window, so a level end never stalls.
void ConnectBattleScreens();
