#include "engine/app/SystemInfo.h"

#include <algorithm>
#include <thread>

namespace engine {

int SystemInfo::processorCount() {
  return std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
}

}  // namespace engine
