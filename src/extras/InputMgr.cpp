/*
 * Polls Escape every frame and asks the application to quit for as long as it is down.
 */
#include "extras/InputMgr.h"

#include "engine/app/Application.h"
#include "engine/input/Input.h"
#include "engine/input/KeyCode.h"

namespace PelkFramework {

void InputMgr::update() {
  if (engine::Input::getKey(engine::KeyCode::Escape)) ConfirmQuit();
}

void InputMgr::ConfirmQuit() {
  engine::Application::quit();
}

}  // namespace PelkFramework
