#pragma once
// A scene controller: one component of class T on its own persistent object named after the class.
// Once any copy has been destroyed, Instance() is null for the rest of the run.
#include <string>

#include "core/TypeName.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"

namespace Foundation {

template <class T>
class MonoSingleton : public engine::Behaviour {
 public:
  // Null once the quit flag of T is set, or when no engine is running.
  static T* Instance() {
    State& state = GetState();
    if (state.applicationIsQuit) return nullptr;
    if (T* live = state.instance.get()) return live;
    engine::SceneObject* object = engine::SceneObject::create(std::string(TypeName<T>::name));
    if (!object) return nullptr;
    T* made = object->addComponent<T>();
    if (!made) return nullptr;
    state.instance = engine::Handle<T>(made);
    engine::SceneObject::keepAcrossScenes(object);
    return state.instance.get();
  }

  // Destroys the live instance's object; its destruction hook then sets the quit flag.
  static void ReleaseInstance() {
    if (T* live = GetState().instance.get()) engine::Object::destroy(&live->sceneObject());
  }

  virtual void Dispose() {}

 protected:
  MonoSingleton() = default;

  // Also adopts a copy placed in a scene in advance. A second copy lives on beside the first.
  void awake() override {
    State& state = GetState();
    if (!state.instance.get()) state.instance = engine::Handle<T>(dynamic_cast<T*>(this));
    engine::SceneObject::keepAcrossScenes(&sceneObject());
  }

  void onDestroy() override {
    State& state = GetState();
    state.applicationIsQuit = true;
    state.instance = {};
  }

  void onApplicationQuit() override { ReleaseInstance(); }

 private:
  struct State {
    engine::Handle<T> instance;
    bool applicationIsQuit = false;
  };
  static State& GetState() {
    static State state;
    static const bool registered = (engine::StaticReset::add(&state, [] { state = State{}; }), true);
    (void)registered;
    return state;
  }
};

}  // namespace Foundation
