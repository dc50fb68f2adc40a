#pragma once
// Stand-in for the new-weapon window until the guide builds it: a notice with one button that closes
// it. Callers open it by type and key only, so the real window replaces it without touching them.
#include <any>

#include "ui/UIWindow.h"

namespace engine {
template <class T>
class Binder;
}

class UINewWeaponWindow : public UIWindow {
 public:
  static void Bind(engine::Binder<UINewWeaponWindow>& b);
  void InitWindow(const std::any&) override {}
  void Close();
};
