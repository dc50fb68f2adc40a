#pragma once
// A screen class as a value: what the controller's by-type operations take where the original passed a
// runtime type.
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

#include "core/TypeName.h"

class UIPage;
class UIWindow;

struct PanelType {
  std::type_index id;
  std::string_view name;
  bool isPage = false;
  bool isWindow = false;

  template <class T>
  static PanelType Of() {
    return PanelType{std::type_index(typeid(T)), Foundation::TypeName<T>::name, std::is_base_of_v<UIPage, T>,
                     std::is_base_of_v<UIWindow, T>};
  }
  bool operator==(const PanelType& other) const { return id == other.id; }
};
