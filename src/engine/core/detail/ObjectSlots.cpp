#include "engine/core/detail/ObjectSlots.h"

#include "engine/core/Assert.h"

namespace engine::detail {

std::vector<ObjectSlots::Slot>& ObjectSlots::table() {
  static std::vector<Slot> slots(1);  // index 0 stays empty
  return slots;
}

std::vector<uint32_t>& ObjectSlots::freeList() {
  static std::vector<uint32_t> free;
  return free;
}

uint32_t ObjectSlots::acquire(Object* object) {
  auto& slots = table();
  auto& free = freeList();
  if (!free.empty()) {
    uint32_t index = free.back();
    free.pop_back();
    slots[index].object = object;
    return index;
  }
  slots.push_back(Slot{object, 1});
  return static_cast<uint32_t>(slots.size() - 1);
}

void ObjectSlots::release(uint32_t index) {
  ENGINE_ASSERT(index != kNone && index < table().size(), "release of a slot that was never handed out");
  auto& slot = table()[index];
  // A second release would put the slot on the free list twice, and two objects would share it.
  ENGINE_ASSERT(slot.object != nullptr, "object slot released twice");
  slot.object = nullptr;
  ++slot.generation;
  freeList().push_back(index);
}

uint32_t ObjectSlots::generation(uint32_t index) {
  ENGINE_ASSERT(index < table().size(), "generation of a slot that was never handed out");
  return table()[index].generation;
}

}  // namespace engine::detail
