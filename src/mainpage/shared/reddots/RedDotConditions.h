#pragma once
// The nine badge conditions. Each answers one question about the current player and tables and ignores
// the check's arguments; the start-up enters one of each in the badge registry.
#include <any>
#include <vector>

#include "ui/RedDotBase.h"

using RedDotArgs = std::vector<std::any>;

// A finished daily task with its reward or its video-doubled reward still to take.
class DailyTask_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// A finished achievement not yet rewarded.
class AchTask_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// Past level 1, a cannon kind to upgrade or to unlock.
class Battery_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// A cannon kind to unlock; a rebirth condition never counts here.
class BatteryUnlock_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// Outside the activity mode, a power line whose next level the player can pay.
class Power_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// An idle prop of the prop tab, none of its kind running, that the player's diamonds can buy.
class PropShop_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// A free coin or diamond video of the shop left today.
class Shop_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// An activity with tries left or a run not yet finished.
class Activity_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};

// The vehicle under construction is unfinished and build pieces are in stock.
class Build_RedDot : public RedDotBase {
 public:
  bool ShowRedDot(const RedDotArgs& objs, const RedDotArgs& selfObjes) override;
};
