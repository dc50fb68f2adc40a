/*
 * Guards the event list with a mutex, so one thread may push while another takes.
 */
#include "engine/input/InputQueue.h"

#include <utility>

namespace engine {

void InputQueue::push(InputEvent event) {
  std::scoped_lock lock(mutex_);
  events_.push_back(std::move(event));
}

std::vector<InputEvent> InputQueue::take() {
  std::scoped_lock lock(mutex_);
  return std::exchange(events_, {});
}

}  // namespace engine
