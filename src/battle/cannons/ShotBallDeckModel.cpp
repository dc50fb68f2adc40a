/*
 * One call fires the whole fan; without a fire point it fires nothing.
 */
#include "battle/cannons/ShotBallDeckModel.h"

#include <cmath>

// Offsets 0, -10, +10 degrees, in that order.
void ShotBallDeckModel::Fire() {
  engine::Transform* fire = FireTrans();
  if (!fire) return;
  const float a = fire->eulerAngles().z;
  for (int i = 0; i < 3; ++i) {
    // For i = 1 this is -10 * ceil(0.5) = -10, for i = 2 it is 2 / 2 * 10 = 10.
    const float d =
        i % 2 == 0 ? static_cast<float>(i) / 2.f * 10.f : -10.f * std::ceil(static_cast<float>(i) / 2.f);
    FirePlainShot(fire->position(), a + d);
  }
}
