#pragma once
// Thrown when code reaches through a handle whose object is gone (the engine guard logs it).
#include <stdexcept>

namespace engine {

class NullHandleError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace engine
