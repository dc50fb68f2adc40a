#pragma once
#include <stdexcept>
#include <string>

namespace Foundation {

// A second instance of a singleton was constructed.
class SingletonException : public std::runtime_error {
 public:
  explicit SingletonException(const std::string& msg) : std::runtime_error(msg) {}
};

}  // namespace Foundation
