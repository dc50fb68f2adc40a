#pragma once
// The no-network popup that the network watcher keeps open while the device is offline. Its retry button
// comes with the game windows; this is the popup the watcher opens and closes.
#include "ui/UIPopup.h"

class UINetworkWindow : public UIPopup {
 public:
  void InitPopup() override {}
};
