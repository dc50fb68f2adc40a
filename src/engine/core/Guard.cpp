/*
 * Turns an exception caught from a guarded callback into a log entry whose context names the
 * callback and, when one is given, the object it ran on.
 */
#include "engine/core/Guard.h"

#include <cxxabi.h>

#include <fmt/format.h>
#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/core/TypeName.h"
#include "engine/scene/Component.h"

namespace engine {

std::string demangledTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence the free deleter; on failure the raw
  // type name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void logGuardedFailure(const Object* who, std::string_view what, std::exception_ptr error) {
  std::string context;
  if (auto* component = dynamic_cast<const Component*>(who)) {
    context = fmt::format("{} of {} on '{}'", what, component->typeName(), component->name());
  } else if (who) {
    context = fmt::format("{} of {} '{}'", what, demangledTypeName(typeid(*who)), who->name());
  } else {
    context = std::string(what);
  }
  // An exception_ptr can only be inspected by rethrowing it, and the second handler takes types
  // outside std::exception.
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    Log::exception(e, context, "engine");
  } catch (...) {
    Log::write(LogLevel::Exception, "engine", context + ": unknown exception");
  }
}

}  // namespace engine
