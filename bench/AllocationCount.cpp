#include "AllocationCount.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The counting operator new pairs malloc with free on purpose; g++ sees through the replacement once
// inlined and flags the pair.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<std::uint64_t> counted{0};
}  // namespace

void* operator new(std::size_t size) {
  counted.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}
// The library's temporary buffers take the nothrow form; it must come from the same heap as the rest.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  counted.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}

namespace bench {

std::uint64_t allocationCount() {
  return counted.load(std::memory_order_relaxed);
}

}  // namespace bench
