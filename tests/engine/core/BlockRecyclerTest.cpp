/*
 * Checks a recycler that keeps freed blocks in size classes, separately for each thread, and hands
 * them out again. The tests take a block, give it back with the size it was taken with, and
 * compare addresses or the count of spare blocks to see whether it was kept. Spare blocks outlive
 * a test, so each block taken is also given back.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <thread>

#include "engine/core/detail/BlockRecycler.h"

namespace {

using engine::detail::giveBackBlock;
using engine::detail::spareBlocks;
using engine::detail::takeBlock;

struct ReuseCase {
  std::size_t freed;
  std::size_t asked;
  bool reused;  // the freed block serves the next request
};

TEST(BlockRecycler, AFreedBlockServesTheNextRequestOfItsSizeClassOnly) {
  // The classes are 16 bytes wide here: 40 and 33 both fall in 33 to 48, while 49 belongs to the
  // next. A size of 0 shares the class of 1 to 16.
  const ReuseCase cases[] = {
      {40, 40, true}, {40, 33, true},  {48, 40, true},  {1, 16, true},
      {0, 1, true},   {40, 49, false}, {16, 17, false}, {1024, 1009, true},
  };
  for (const ReuseCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.freed << " then " << c.asked);
    void* freed = takeBlock(c.freed);
    giveBackBlock(freed, c.freed);
    void* next = takeBlock(c.asked);
    EXPECT_EQ(next == freed, c.reused);
    giveBackBlock(next, c.asked);
    if (!c.reused) {
      // The freed one still waits for its own class.
      void* own = takeBlock(c.freed);
      EXPECT_EQ(own, freed);
      giveBackBlock(own, c.freed);
    }
  }
}

TEST(BlockRecycler, LargeBlocksAreNotKept) {
  const int before = spareBlocks(4096);
  giveBackBlock(takeBlock(4096), 4096);
  EXPECT_EQ(spareBlocks(4096), before);
  EXPECT_EQ(before, 0);
}

TEST(BlockRecycler, EachThreadKeepsItsOwnSpareBlocks) {
  void* mine = takeBlock(200);
  giveBackBlock(mine, 200);
  const int here = spareBlocks(200);
  int there = -1;
  void* theirs = nullptr;
  std::thread other([&] {
    // The count is read before this thread takes anything. The main thread's spare block is still
    // waiting there, so the address taken here must differ.
    there = spareBlocks(200);
    theirs = takeBlock(200);
    giveBackBlock(theirs, 200);
  });
  other.join();
  EXPECT_EQ(there, 0);
  EXPECT_NE(theirs, mine);
  EXPECT_EQ(spareBlocks(200), here);
}

#if defined(__SANITIZE_ADDRESS__)
#define UNDER_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define UNDER_ASAN 1
#endif
#endif

#ifdef UNDER_ASAN
TEST(BlockRecyclerDeathTest, ASpareBlockIsPoisoned) {
  // The volatile access keeps the compiler from dropping these writes, which are never read back.
  auto* block = static_cast<volatile char*>(takeBlock(64));
  block[10] = 1;
  giveBackBlock(const_cast<char*>(block), 64);
  EXPECT_DEATH(block[10] = 2, "use-after-poison");
  // Handed out again it is usable.
  EXPECT_EQ(static_cast<void*>(const_cast<char*>(block)), takeBlock(64));
  block[10] = 3;
  giveBackBlock(const_cast<char*>(block), 64);
}
#endif

}  // namespace
