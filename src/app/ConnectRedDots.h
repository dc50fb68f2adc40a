#pragma once
// Start-up wiring of the badge registry to the main page's shared badge conditions, which sit above it.

// Before RedDotCtrl::Init, at every start: a harness's reset empties the registry's makers.
void ConnectRedDotConditions();
