/*
 * Answers static input queries from the InputState of the current engine, which is looked up again
 * on each call. Without an engine the answers are neutral (zero, false, empty or null), so callers
 * need no check of their own. Errors are logged by getTouch, for a missing engine as well as a bad
 * index, and by the axis reads, for an unknown name only.
 */
#include "engine/input/Input.h"

#include <fmt/format.h>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
// The state lives inside the engine, so the pointer is used within one call and not kept.
const InputState* state() {
  Engine* e = Engine::current();
  return e ? &e->input() : nullptr;
}
}  // namespace

int Input::touchCount() {
  auto* s = state();
  return s ? static_cast<int>(s->touches().size()) : 0;
}

Touch Input::getTouch(int index) {
  auto* s = state();
  // The negative check comes before the cast to size_t, which would turn -1 into a huge index.
  // With two touches, 0 and 1 pass.
  if (!s || index < 0 || index >= static_cast<int>(s->touches().size())) {
    Log::error(fmt::format("Input.getTouch: index {} out of range ({} touches)", index, touchCount()),
               "engine");
    return {};
  }
  return s->touches()[static_cast<size_t>(index)];
}

// Returns a copy, which stays valid when the next frame rebuilds the engine's list.
std::vector<Touch> Input::touches() {
  auto* s = state();
  return s ? s->touches() : std::vector<Touch>{};
}

Vector3 Input::mousePosition() {
  auto* s = state();
  return s ? s->mousePosition() : Vector3();
}

// InputState checks the button's range, so an unknown number reads as not pressed.
bool Input::getMouseButton(int button) {
  auto* s = state();
  return s && s->mouseButton(button);
}

bool Input::getMouseButtonDown(int button) {
  auto* s = state();
  return s && s->mouseButtonDown(button);
}

bool Input::getMouseButtonUp(int button) {
  auto* s = state();
  return s && s->mouseButtonUp(button);
}

bool Input::getKey(KeyCode key) {
  auto* s = state();
  return s && s->key(key);
}

bool Input::getKeyDown(KeyCode key) {
  auto* s = state();
  return s && s->keyDown(key);
}

bool Input::getKeyUp(KeyCode key) {
  auto* s = state();
  return s && s->keyUp(key);
}

bool Input::anyKey() {
  auto* s = state();
  return s && s->anyKey();
}

bool Input::anyKeyDown() {
  auto* s = state();
  return s && s->anyKeyDown();
}

namespace {
// Returns before the lookup when there is no engine, so that case is silent; an unknown name logs
// again on each call.
float readAxis(std::string_view name, bool raw) {
  Engine* e = Engine::current();
  if (!e) return 0.f;
  std::optional<float> value = raw ? e->input().axisRaw(name) : e->input().axis(name);
  if (!value) {
    Log::error(fmt::format("Input Axis {} is not setup.", name), "engine");
    return 0.f;
  }
  return *value;
}
}  // namespace

float Input::getAxis(std::string_view name) {
  return readAxis(name, false);
}

float Input::getAxisRaw(std::string_view name) {
  return readAxis(name, true);
}

Vector2 Input::mouseScrollDelta() {
  auto* s = state();
  return s ? s->scrollDelta() : Vector2();
}

std::string Input::inputString() {
  auto* s = state();
  return s ? s->typedText() : std::string();
}

// Unlike state(), this gives mutable access, since callers push events through it.
InputQueue* Input::queue() {
  Engine* e = Engine::current();
  return e ? &e->input().queue() : nullptr;
}

}  // namespace engine
