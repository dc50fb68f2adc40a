/*
 * Reads controllers from JSON, decides by name which state an Animator is in, and runs the clock
 * of the one clip a ClipAnimation plays. AssetReader loads the text and AnimatorController::parse
 * turns it into parameters and ordered states. An Animator copies the parameters, so setting one
 * leaves the controller, which others may share, as it was. select() compares the copies with the
 * conditions of the states, on a new controller and at every update, unless play() has forced a
 * state. ClipAnimation uses none of this and only adds up Time::deltaTime.
 */
#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Log.h"
#include "engine/json/JsonCodec.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
std::optional<AnimatorController::Value> valueOf(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  // Integers must be tested first, since is_number is true for them too: 1 becomes an int and 1.0
  // a float.
  if (v.is_number_integer()) return v.get<int>();
  if (v.is_number()) return v.get<float>();
  return std::nullopt;
}

// The text member `key` of `object`; empty when it is missing or not a text.
std::string textMember(const Json& object, const char* key) {
  std::string text;
  if (auto it = object.find(key); it != object.end()) {
    JsonProblems problems;
    readJson(*it, text, problems);
  }
  return text;
}
}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::parse(std::string_view text, std::string name,
                                                              std::string& error) {
  // With exceptions turned off, malformed text yields a discarded value, which the next test turns
  // into an error.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    error = "not a controller";
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>();
  controller->setName(std::move(name));
  controller->defaultState = textMember(doc, "defaultState");
  if (auto p = doc.find("parameters"); p != doc.end() && p->is_object()) {
    for (const auto& [key, value] : p->items()) {
      if (auto v = valueOf(value)) controller->parameters.emplace_back(key, *v);
    }
  }
  if (auto s = doc.find("states"); s != doc.end() && s->is_array()) {
    for (const auto& entry : *s) {
      if (!entry.is_object()) continue;
      State state{textMember(entry, "name"), {}};
      if (auto w = entry.find("when"); w != entry.end() && w->is_object()) {
        for (const auto& [key, value] : w->items()) {
          // A condition whose value is neither a boolean nor a number is dropped, so the state
          // then depends on the remaining ones alone.
          if (auto v = valueOf(value)) state.when.emplace_back(key, *v);
        }
      }
      controller->states.push_back(std::move(state));
    }
  }
  return controller;
}

std::shared_ptr<AnimatorController> AssetReader<AnimatorController>::read(std::string_view path,
                                                                          std::string& error) {
  auto text = Assets::readFile(path, ".json");
  if (!text) return nullptr;
  return AnimatorController::parse(*text, std::string(path), error);
}

void Animator::setRuntimeAnimatorController(std::shared_ptr<AnimatorController> controller) {
  controller_ = std::move(controller);
  parameters_.clear();
  // A forced state must be released before select(), which would otherwise return without looking
  // at the new controller.
  forced_ = false;
  if (controller_) {
    for (const auto& [name, value] : controller_->parameters) parameters_[name] = value;
  }
  select();
}

const AnimatorController::Value* Animator::find(std::string_view name) const {
  auto found = parameters_.find(name);
  if (found == parameters_.end()) {
    Log::warning(fmt::format("Animator: parameter '{}' does not exist", name), "engine");
    return nullptr;
  }
  return &found->second;
}

void Animator::set(std::string_view name, AnimatorController::Value value) {
  auto found = parameters_.find(name);
  if (found == parameters_.end()) {
    Log::warning(fmt::format("Animator: parameter '{}' does not exist", name), "engine");
    return;
  }
  // The new value brings its own type along, so a getter for another type then returns 0 or false.
  // Setting an existing parameter ends a forced state even when the value is the same as before.
  found->second = value;
  forced_ = false;
}

int Animator::getInteger(std::string_view name) const {
  const auto* v = find(name);
  return v && std::holds_alternative<int>(*v) ? std::get<int>(*v) : 0;
}

bool Animator::getBool(std::string_view name) const {
  const auto* v = find(name);
  return v && std::holds_alternative<bool>(*v) ? std::get<bool>(*v) : false;
}

float Animator::getFloat(std::string_view name) const {
  const auto* v = find(name);
  return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.f;
}

void Animator::play(std::string_view stateName) {
  state_ = std::string(stateName);
  forced_ = true;
}

void Animator::select() {
  if (!controller_ || forced_) return;
  for (const auto& state : controller_->states) {
    bool holds = true;
    // A state without conditions holds at once and hides the states after it. A missing parameter
    // fails its condition, and so does one of another type: an int 1 does not equal a wanted 1.0.
    for (const auto& [name, wanted] : state.when) {
      auto found = parameters_.find(name);
      if (found == parameters_.end() || found->second != wanted) holds = false;
    }
    if (holds) {
      state_ = state.name;
      return;
    }
  }
  state_ = controller_->defaultState;
}

void Animator::update() {
  select();
}

void Animator::Bind(Binder<Animator>& b) {
  b.field("cullingMode", &Animator::cullingMode).field("updateMode", &Animator::updateMode);
}

bool ClipAnimation::play(std::string_view name) {
  for (size_t i = 0; i < clipNames.size(); ++i) {
    // Among duplicate names the first is played. An unknown name leaves the current clip running.
    if (clipNames[i] != name) continue;
    playing_ = clipNames[i];
    // Length and loop flag are copied here, so later changes to clipLengths or wrapLoop take
    // effect at the next play().
    length_ = i < clipLengths.size() ? clipLengths[i] : 1.f;
    loop_ = wrapLoop;
    time_ = 0.f;
    return true;
  }
  Log::warning(fmt::format("The AnimationClip '{}' used by the Animation component '{}' must be added first",
                           name, sceneObject().name()),
               "engine");
  return false;
}

void ClipAnimation::stop() {
  playing_.clear();
  time_ = 0.f;
}

void ClipAnimation::update() {
  if (playing_.empty()) return;
  time_ += Time::deltaTime();
  if (time_ < length_) return;
  // The remainder carries over into the next cycle: a time of 1.2 in a clip of 0.5 becomes 0.2. A
  // length of 0 must not enter the loop, which would subtract 0 forever, so such a clip stops
  // instead.
  if (loop_ && length_ > 0.f) {
    while (time_ >= length_) time_ -= length_;
  } else {
    stop();
  }
}

void ClipAnimation::Bind(Binder<ClipAnimation>& b) {
  b.field("clipNames", &ClipAnimation::clipNames)
      .field("clipLengths", &ClipAnimation::clipLengths)
      .field("wrapLoop", &ClipAnimation::wrapLoop);
}

}  // namespace engine
