/*
 * Serves blocks of up to 1024 bytes from free lists, one per 16-byte size class, and sends larger
 * ones to the global operator new and delete. takeBlock() pops a spare block and giveBackBlock()
 * pushes one, so the size given back must fall in the class that was asked for. The lists are per
 * thread and need no lock; a block freed on another thread joins that thread's list.
 */
#include "engine/core/detail/BlockRecycler.h"

#include <array>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_ASAN 1
#endif
#endif
#ifdef ENGINE_ASAN
#include <sanitizer/asan_interface.h>
#define POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define POISON(p, n) ((void)(p), (void)(n))
#define UNPOISON(p, n) ((void)(p), (void)(n))
#endif

namespace engine::detail {

namespace {

constexpr std::size_t kGranule = 16;
constexpr std::size_t kLargest = 1024;  // larger blocks are rare and go straight to operator new
constexpr std::size_t kClasses = kLargest / kGranule;

// The link is stored in the spare block itself, which is at least 16 bytes long.
struct SpareBlock {
  SpareBlock* next;
};

struct SpareLists {
  std::array<SpareBlock*, kClasses> heads{};
  ~SpareLists();
};

// Read after the lists are gone (a block freed while the thread's other thread-locals are destroyed):
// trivially destructible, so it stays valid to the thread's very end.
thread_local bool listsGone = false;
thread_local SpareLists lists;

// Rounds up to a class: 1 to 16 give 0, 17 gives 1 and 1024 gives 63. Size 0 would wrap around, so
// callers raise it to 1 first.
std::size_t classOf(std::size_t size) {
  return (size + kGranule - 1) / kGranule - 1;
}
std::size_t blockSize(std::size_t cls) {
  return (cls + 1) * kGranule;
}

SpareLists::~SpareLists() {
  listsGone = true;
  for (std::size_t cls = 0; cls < kClasses; ++cls) {
    while (SpareBlock* block = heads[cls]) {
      UNPOISON(block, blockSize(cls));
      heads[cls] = block->next;
      ::operator delete(block);
    }
  }
}

bool recycled(std::size_t size) {
  return size <= kLargest && !listsGone;
}

}  // namespace

void* takeBlock(std::size_t size) {
  if (size == 0) size = 1;
  if (!recycled(size)) return ::operator new(size);
  const std::size_t cls = classOf(size);
  SpareBlock*& head = lists.heads[cls];
  if (SpareBlock* block = head) {
    UNPOISON(block, blockSize(cls));
    head = block->next;
    return block;
  }
  // Allocates the full class size, so the block can later serve any size in its class: a request
  // for 20 bytes gets 32.
  return ::operator new(blockSize(cls));
}

void giveBackBlock(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (size == 0) size = 1;
  if (!recycled(size)) {
    ::operator delete(block);
    return;
  }
  const std::size_t cls = classOf(size);
  auto* spare = static_cast<SpareBlock*>(block);
  spare->next = lists.heads[cls];
  lists.heads[cls] = spare;
  // Poisoning comes last, because the link above is written into the same memory.
  POISON(spare, blockSize(cls));
}

int spareBlocks(std::size_t size) {
  if (size == 0) size = 1;
  if (!recycled(size)) return 0;
  int count = 0;
  const std::size_t cls = classOf(size);
  for (SpareBlock* block = lists.heads[cls]; block;) {
    // Lifts the poison just long enough to read the link.
    UNPOISON(block, blockSize(cls));
    SpareBlock* next = block->next;
    POISON(block, blockSize(cls));
    block = next;
    ++count;
  }
  return count;
}

}  // namespace engine::detail
