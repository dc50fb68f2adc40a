#pragma once
// Every callback the engine makes runs guarded: an exception is logged with who threw it, then dropped.
#include <exception>
#include <string_view>

namespace engine {

class Object;

void logGuardedFailure(const Object* who, std::string_view what, std::exception_ptr error);

// Returns false when the callback threw.
template <class F>
bool guarded(const Object* who, std::string_view what, F&& callback) noexcept {
  try {
    callback();
    return true;
  } catch (...) {
    logGuardedFailure(who, what, std::current_exception());
    return false;
  }
}

}  // namespace engine
