/*
 * Builds lambda listeners; with null receiver and method, only the serial tells them apart.
 */
#include "core/Listener.h"

#include <atomic>

Listener Listener::lambda(Callback fn) {
  static std::atomic<uint64_t> nextSerial{1};
  Listener made(nullptr, nullptr, nullptr, {});
  made.serial_ = nextSerial++;
  made.fn_ = std::make_shared<const Callback>(std::move(fn));
  return made;
}
