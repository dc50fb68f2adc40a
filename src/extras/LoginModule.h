#pragma once
// The one concrete module: asks the framework window manager, over the bus, to open the login window.
#include <memory>
#include <vector>

#include "extras/ModuleBase.h"

namespace PelkAbandoned {

class LoginModule : public ModuleBase {
 public:
  LoginModule() : ModuleBase(ModuleType::Login) {}
  void Login();
  void Logout() {}
};

// Creates the modules without initialising them.
class Modules {
 public:
  Modules() { Init(); }
  void Init();

  std::vector<std::unique_ptr<ModuleBase>> AllModules;
};

}  // namespace PelkAbandoned
