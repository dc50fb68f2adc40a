#pragma once
// Readable C++ type names for logs.
#include <string>
#include <typeinfo>

namespace engine {

std::string demangledTypeName(const std::type_info& type);

}  // namespace engine
