#pragma once
// Start-up wiring of the platform service controllers to the screens above them: the no-network popup,
// the toast views and the guide's step record.

// Before the controllers' Init.
void ConnectServiceControllers();
