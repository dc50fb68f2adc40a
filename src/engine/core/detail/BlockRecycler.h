#pragma once
// Memory for the small objects the engine makes and drops every frame (tweens and their parts): a freed
// block waits on its thread's list for the next object of its size class, so a warm frame allocates
// nothing. Blocks come from the global operator new, so a counting allocator sees every block made; a
// thread's spare blocks go back when the thread ends. Under AddressSanitizer a spare block is poisoned, so
// a use after free is still reported.
#include <cstddef>
#include <new>

namespace engine::detail {

void* takeBlock(std::size_t size);
void giveBackBlock(void* block, std::size_t size) noexcept;
// Spare blocks of this thread's size class for `size` (for tests).
int spareBlocks(std::size_t size);

// A base whose objects (and their derived objects, deleted through a virtual destructor) use the blocks.
struct RecycledObject {
  static void* operator new(std::size_t size) { return takeBlock(size); }
  static void operator delete(void* block, std::size_t size) noexcept { giveBackBlock(block, size); }
};

// For containers that grow and shrink every frame.
template <class T>
struct RecyclingAllocator {
  static_assert(alignof(T) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__, "blocks have the default alignment");
  using value_type = T;
  RecyclingAllocator() = default;
  template <class U>
  RecyclingAllocator(const RecyclingAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) { return static_cast<T*>(takeBlock(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) noexcept { giveBackBlock(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const RecyclingAllocator<U>&) const noexcept {
    return true;
  }
};

}  // namespace engine::detail
