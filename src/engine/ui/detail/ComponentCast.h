#pragma once
// A cast from a component to one of its classes or interfaces, worked out once per dynamic type. A
// dynamic_cast walks the class graph comparing type names, which is most of the cost of the layout passes
// and canvas walks over every object; the offset of a (non-virtual) base within a type never changes.
// Main thread only, like the rest of the UI.
#include <cstddef>
#include <typeinfo>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

template <class To>
To* componentCast(Component* c) {
  if (!c) return nullptr;
  struct Entry {
    const std::type_info* type;
    std::ptrdiff_t offset;
    bool matches;
  };
  static std::vector<Entry> known;
  const std::type_info* type = &typeid(*c);
  for (const Entry& e : known) {
    if (e.type == type)
      return e.matches ? reinterpret_cast<To*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
  }
  To* to = dynamic_cast<To*>(c);
  known.push_back({type, to ? reinterpret_cast<char*>(to) - reinterpret_cast<char*>(c) : 0, to != nullptr});
  return to;
}

template <class To>
const To* componentCast(const Component* c) {
  return componentCast<To>(const_cast<Component*>(c));
}

}  // namespace engine
