#pragma once
// The payloads of the erase requests the cell answers. Senders build them on the stack; the cell calls
// the callback inside the raise, so it may capture anything that lives through the raise.
#include <functional>
#include <memory>

#include "core/BaseEventArgs.h"
#include "engine/asset/Texture2D.h"
#include "engine/math/Vector3.h"

// Hit point, radius before the map's factor, and what to run when the erase took place.
using EraseCallback = std::function<void()>;
using EraseMaskArgs = EventArgsThree<engine::Vector3, float, EraseCallback>;
// The same with a force flag: a forced erase needs no opaque pixel under the point.
using ForcedEraseMaskArgs = EventArgsFour<engine::Vector3, float, EraseCallback, bool>;
// The cut-out forms: the callback gets the texture holding the erased opaque pixels.
using CutOutCallback = std::function<void(std::shared_ptr<engine::Texture2D>)>;
using EraseMaskTexArgs = EventArgsThree<engine::Vector3, float, CutOutCallback>;
// Raised after every erase for the boss bombs near the hit.
using BombTriggerArgs = EventArgsThree<engine::Vector3, float, EraseCallback>;
