#include "engine/save/UniqueFd.h"

#include <unistd.h>

namespace engine {

int UniqueFd::close() {
  if (fd_ < 0) return 0;
  // Linux frees the descriptor even when close fails, so it is never retried.
  return ::close(std::exchange(fd_, -1));
}

}  // namespace engine
