#pragma once
// Gives the bought packs their contents again after a store restore. A cannon is never lowered: an
// owned one keeps its level (the max pack still raises it to the top), an unowned one arrives.
#include "engine/math/Vector3.h"

namespace settings {

// `iconAt`: where the restore button is, for the unlock events.
void RecoverShopPackage(engine::Vector3 iconAt);

}  // namespace settings
