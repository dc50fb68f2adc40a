/*
 * Builds the plugin, or getter and setter pair, for each kind of scene tween and hands the
 * finished core to the running TweenManager. Property factories go through vector() or axis() to
 * to(), then to make(), which sets the duration and registers the tween; sequences and delayed
 * calls build their cores directly. No property is read while a tween is being made, since start
 * values are captured when it starts. With no engine running, the factories return an empty
 * handle.
 */
#include "engine/animation/Tweening.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"

namespace engine::tween {

namespace {

// Serves the factories; kill() and killTarget() ask TweenManager::current() themselves, so they
// return 0 without a warning when no engine runs.
TweenManager* manager() {
  TweenManager* m = TweenManager::current();
  if (!m) Log::warning("no engine is running: the tween is not made", "engine");
  return m;
}

// Maps zero, negative, infinite and NaN lengths to 0, which makes the tween reach its end on its
// first step after the delay. So -1 and NaN both give 0.0, while 0.5 stays 0.5.
double seconds(float d) {
  return std::isfinite(d) && d > 0.f ? static_cast<double>(d) : 0.0;
}

// One axis of a vector property, the others left as they are.
template <class Get, class Set>
Tween axis(Transform& t, int index, float end, float d, Get get, Set set) {
  // The closures keep a Handle and test it on each use, because they outlive this call and may
  // outlive the Transform.
  Handle<Transform> h(&t);
  return to<float>(
      t, [h, index, get] { return h ? (get(*h.get()))[index] : 0.f; },
      [h, index, get, set](float v) {
        if (Transform* tr = h.get()) {
          // The vector is read afresh at each step, so moveX and moveY can run together on one
          // Transform: each replaces its own component and keeps what the other wrote.
          Vector3 p = get(*tr);
          p[index] = v;
          set(*tr, p);
        }
      },
      end, d);
}

Vector3 worldPosition(const Transform& t) {
  return t.position();
}
void setWorldPosition(Transform& t, Vector3 p) {
  t.setPosition(p);
}
Vector3 localPosition(const Transform& t) {
  return t.localPosition();
}
void setLocalPosition(Transform& t, Vector3 p) {
  t.setLocalPosition(p);
}
Vector3 localScale(const Transform& t) {
  return t.localScale();
}
void setLocalScale(Transform& t, Vector3 s) {
  t.setLocalScale(s);
}

// Whole-vector counterpart of axis(): the setter overwrites all three components, including one
// that an axis tween on the same property has just written.
template <class Get, class Set>
Tween vector(Transform& t, Vector3 end, float d, Get get, Set set) {
  Handle<Transform> h(&t);
  return to<Vector3>(
      t, [h, get] { return h ? get(*h.get()) : Vector3::zero(); },
      [h, set](Vector3 v) {
        if (Transform* tr = h.get()) set(*tr, v);
      },
      end, d);
}

}  // namespace

// The plugin is destroyed unused when no engine runs; otherwise the core owns it and is itself
// handed to the manager.
Tween make(Object* target, std::unique_ptr<detail::TweenPlugin> plugin, float d) {
  TweenManager* m = manager();
  if (!m) return {};
  auto core = std::make_unique<detail::ValueTween>(std::move(plugin));
  core->duration = seconds(d);
  return m->add(std::move(core), target);
}

Tween move(Transform& t, Vector3 end, float d) {
  return vector(t, end, d, worldPosition, setWorldPosition);
}
Tween moveX(Transform& t, float end, float d) {
  return axis(t, 0, end, d, worldPosition, setWorldPosition);
}
Tween moveY(Transform& t, float end, float d) {
  return axis(t, 1, end, d, worldPosition, setWorldPosition);
}
Tween moveZ(Transform& t, float end, float d) {
  return axis(t, 2, end, d, worldPosition, setWorldPosition);
}
Tween localMove(Transform& t, Vector3 end, float d) {
  return vector(t, end, d, localPosition, setLocalPosition);
}
Tween localMoveX(Transform& t, float end, float d) {
  return axis(t, 0, end, d, localPosition, setLocalPosition);
}
Tween localMoveY(Transform& t, float end, float d) {
  return axis(t, 1, end, d, localPosition, setLocalPosition);
}
Tween localMoveZ(Transform& t, float end, float d) {
  return axis(t, 2, end, d, localPosition, setLocalPosition);
}

Tween localPath(Transform& t, std::vector<Vector3> points, float d) {
  return make(&t, std::make_unique<detail::PathPlugin>(t, std::move(points)), d);
}

Tween scale(Transform& t, float end, float d) {
  return scale(t, Vector3(end, end, end), d);
}
Tween scale(Transform& t, Vector3 end, float d) {
  return vector(t, end, d, localScale, setLocalScale);
}
Tween scaleX(Transform& t, float end, float d) {
  return axis(t, 0, end, d, localScale, setLocalScale);
}
Tween scaleY(Transform& t, float end, float d) {
  return axis(t, 1, end, d, localScale, setLocalScale);
}
Tween scaleZ(Transform& t, float end, float d) {
  return axis(t, 2, end, d, localScale, setLocalScale);
}

Tween rotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
  // The false selects world rotation; localRotate() passes true.
  return make(&t, std::make_unique<detail::RotationPlugin>(t, euler, mode, false), d);
}

Tween localRotate(Transform& t, Vector3 euler, float d, RotateMode mode) {
  return make(&t, std::make_unique<detail::RotationPlugin>(t, euler, mode, true), d);
}

Tween fade(SpriteRenderer& r, float alpha, float d) {
  Handle<SpriteRenderer> h(&r);
  return to<float>(
      r, [h] { return h ? h.get()->color.a : 0.f; },
      [h](float a) {
        if (SpriteRenderer* s = h.get()) s->color.a = a;
      },
      alpha, d);
}

Tween color(SpriteRenderer& r, Color end, float d) {
  Handle<SpriteRenderer> h(&r);
  return to<Color>(
      r, [h] { return h ? h.get()->color : Color(); },
      [h](Color c) {
        if (SpriteRenderer* s = h.get()) s->color = c;
      },
      end, d);
}

Tween volume(AudioSource& s, float end, float d) {
  Handle<AudioSource> h(&s);
  return to<float>(
      s, [h] { return h ? h.get()->volume() : 0.f; },
      [h](float v) {
        if (AudioSource* a = h.get()) a->setVolume(v);
      },
      end, d);
}

Sequence sequence(Object* target) {
  TweenManager* m = manager();
  if (!m) return {};
  // The core starts with zero duration and grows as items are added.
  return Sequence(m->add(std::make_unique<detail::SequenceCore>(), target));
}

Tween delayedCall(Object* owner, float d, TweenCallback fn, bool ignoreTimeScale) {
  TweenManager* m = manager();
  if (!m) return {};
  // With no plugin there is nothing to write, so the tween only measures time: d becomes the
  // duration and fn runs as onComplete. A plain kill therefore drops the call, while a kill with
  // complete set runs it early.
  auto core = std::make_unique<detail::ValueTween>(nullptr);
  core->duration = seconds(d);
  core->ignoreTimeScale = ignoreTimeScale;
  core->onComplete = std::move(fn);
  return m->add(std::move(core), owner);
}

int kill(std::string_view id, bool complete) {
  TweenManager* m = TweenManager::current();
  return m ? m->killById(id, complete) : 0;
}

int killTarget(const Object& target, bool complete) {
  TweenManager* m = TweenManager::current();
  return m ? m->killTarget(target, complete) : 0;
}

}  // namespace engine::tween
