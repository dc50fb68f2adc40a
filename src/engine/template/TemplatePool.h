#pragma once
// Reuses template instances. The pool resets nothing: a spawned object keeps what it was left with.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Handle.h"

namespace engine {

class SceneObject;
class Transform;

struct TemplatePoolCounts {
  int spawns = 0;
  int creations = 0;
  int despawns = 0;
  int doubleReturns = 0;
  int foreignReturns = 0;
  int destroyedWhileFree = 0;
};

class TemplatePool {
 public:
  TemplatePool();
  ~TemplatePool();
  TemplatePool(const TemplatePool&) = delete;
  TemplatePool& operator=(const TemplatePool&) = delete;

  // The pool of the running engine.
  static TemplatePool& shared();

  // The most recently despawned live instance of path, else a new one; null when the template is missing.
  SceneObject* spawn(std::string_view path, Transform* parent = nullptr);
  // Null, destroyed and already-free objects are ignored; objects from elsewhere only warn.
  void despawn(SceneObject* object);
  void despawn(Handle<SceneObject> object);
  // Makes free instances up to n in all for path.
  void prewarm(std::string_view path, int n);
  bool isFree(const SceneObject* object) const;
  int freeCount(std::string_view path) const;
  int freeCount() const;
  // "TemplatePoolRoot": persistent and active, made on first use.
  SceneObject* root();
  // Destroys the free instances.
  void clear();

  const TemplatePoolCounts& counts() const;

 private:
  struct State;
  SceneObject* create(std::string_view path);
  std::shared_ptr<State> state_;
};

}  // namespace engine
