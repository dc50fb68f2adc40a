#pragma once
// The table behind Handle: one slot per live object, reused with a new generation once it is freed.
#include <cstdint>
#include <vector>

namespace engine {

class Object;

namespace detail {

class ObjectSlots {
 public:
  static constexpr uint32_t kNone = 0;  // slot index 0 is never handed out: it stands for "no object"

  static uint32_t acquire(Object* object);
  static void release(uint32_t index);
  static uint32_t generation(uint32_t index);
  static Object* lookup(uint32_t index, uint32_t generation) noexcept {
    const auto& slots = table();
    if (index == kNone || index >= slots.size()) return nullptr;
    const Slot& slot = slots[index];
    return slot.generation == generation ? slot.object : nullptr;
  }

 private:
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
  };
  static std::vector<Slot>& table();
  static std::vector<uint32_t>& freeList();
};

}  // namespace detail
}  // namespace engine
