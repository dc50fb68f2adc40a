#pragma once
// One action waiting for its due time. Items made from the same action at the same time stay apart
// through their sequence number, so each is run and removed exactly once.
#include <cstdint>
#include <functional>

template <class Time>
struct DelayedQueueItem {
  Time time{};
  std::function<void()> action;
  uint64_t sequence = 0;

  bool operator==(const DelayedQueueItem& other) const {
    return time == other.time && sequence == other.sequence;
  }
};
