/*
 * Login only dispatches a message naming the window; Modules rebuilds its list on Init, destroying
 * the modules it held before.
 */
#include "extras/LoginModule.h"

#include <any>
#include <string>

#include "extras/GameEventMgr.h"

namespace PelkAbandoned {

void LoginModule::Login() {
  PelkFramework::GameEventMgr::GetInstance()->DispatchEvent(
      "OpenUIWithReturn", PelkFramework::EventType::UIMsg, {std::any(std::string("UILogin"))});
}

void Modules::Init() {
  AllModules.clear();
  AllModules.push_back(std::make_unique<LoginModule>());
}

}  // namespace PelkAbandoned
