/*
 * Registers, for each badge type listed, a function that builds its condition. No condition is
 * created during the wiring itself.
 */
#include "app/ConnectRedDots.h"

#include <memory>

#include "mainpage/shared/reddots/RedDotConditions.h"
#include "ui/RedDotCtrl.h"

namespace {

template <class Condition>
void Enter(RedDotType type) {
  // The maker captures nothing, and each call returns a new condition owned by whoever called it.
  RedDotCtrl::SetConditionMaker(type, [] { return std::make_unique<Condition>(); });
}

}  // namespace

void ConnectRedDotConditions() {
  Enter<DailyTask_RedDot>(RedDotType::TaskDaily);
  Enter<AchTask_RedDot>(RedDotType::TaskAchievement);
  Enter<Battery_RedDot>(RedDotType::Battery);
  Enter<BatteryUnlock_RedDot>(RedDotType::BatteryUnlock);
  Enter<Power_RedDot>(RedDotType::PowerUp);
  Enter<PropShop_RedDot>(RedDotType::PropShop);
  Enter<Shop_RedDot>(RedDotType::Shop);
  Enter<Activity_RedDot>(RedDotType::Activity);
  Enter<Build_RedDot>(RedDotType::Build);
}
