#pragma once
// Start-up wiring of what the player manager asks of the main page.
struct PlayerMgrServices;

// Added build pieces fly to the main page's piece counter while the page is the current one.
void ConnectMainPage(PlayerMgrServices& services);
