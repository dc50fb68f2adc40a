#pragma once
// A singleton component that lives on one shared persistent host object; every subclass is its own
// component on that object.
#include <string_view>

#include "engine/core/Handle.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "ui/MethodExtension.h"

// The name of the shared host object of every DDOLSingleton.
inline constexpr std::string_view kDDOLSingletonHostName = "DDOLSingletons";

template <class T>
class DDOLSingleton : public engine::Behaviour {
 public:
  // Made on first read (main thread): on the host object, which is made when missing; Init runs once per
  // new component. Null only without a running engine.
  static T* Instance() {
    engine::Handle<T>& slot = Slot();
    if (T* live = slot.get()) return live;
    engine::SceneObject* host = engine::SceneObject::find(kDDOLSingletonHostName);
    if (!host) {
      host = engine::SceneObject::create(std::string(kDDOLSingletonHostName));
      if (!host) return nullptr;
      engine::SceneObject::keepAcrossScenes(host);
    }
    T* made = MethodExtension::GetOrAddComponent<T>(host, "");
    if (!made) return nullptr;
    slot = engine::Handle<T>(made);
    made->Init();
    return made;
  }

  virtual void Init() {}
  virtual void Release() {}

 protected:
  DDOLSingleton() = default;

  void onApplicationQuit() override {
    if (Slot().get() != this) return;
    Release();
    Slot() = {};
  }

 private:
  static engine::Handle<T>& Slot() {
    static engine::Handle<T> instance;
    static const bool registered = (engine::StaticReset::add(&instance, [] { instance = {}; }), true);
    (void)registered;
    return instance;
  }
};
