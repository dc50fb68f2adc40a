#pragma once
// Factories for tweens on scene targets. Each tween lives as long as its target's object; the canvas
// targets (anchored positions, sizes, group and graphic fades) are in engine/ui/UiTweens.h.
#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/animation/TweenManager.h"
#include "engine/animation/detail/TweenPlugins.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {

class AudioSource;
class SpriteRenderer;
class Transform;

namespace tween {

template <class V>
concept Tweenable = std::same_as<V, float> || std::same_as<V, Vector2> || std::same_as<V, Vector3> ||
    std::same_as<V, Vector4> || std::same_as<V, Color>;

// Starts one value tween of `d` seconds on the running engine.
Tween make(Object* target, std::unique_ptr<detail::TweenPlugin> plugin, float d);

// Any property of a target: the getter is read when the tween starts, the setter at every advance.
template <Tweenable V>
Tween to(Object& target, std::function<V()> getter, std::function<void(V)> setter, V end, float d) {
  return make(&target, std::make_unique<detail::PropertyPlugin<V>>(std::move(getter), std::move(setter), end),
              d);
}

Tween move(Transform& t, Vector3 end, float d);
Tween moveX(Transform& t, float end, float d);
Tween moveY(Transform& t, float end, float d);
Tween moveZ(Transform& t, float end, float d);
Tween localMove(Transform& t, Vector3 end, float d);
Tween localMoveX(Transform& t, float end, float d);
Tween localMoveY(Transform& t, float end, float d);
Tween localMoveZ(Transform& t, float end, float d);
Tween localPath(Transform& t, std::vector<Vector3> points, float d);
Tween scale(Transform& t, float end, float d);
Tween scale(Transform& t, Vector3 end, float d);
Tween scaleX(Transform& t, float end, float d);
Tween scaleY(Transform& t, float end, float d);
Tween scaleZ(Transform& t, float end, float d);
Tween rotate(Transform& t, Vector3 euler, float d, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& t, Vector3 euler, float d, RotateMode mode = RotateMode::Fast);

Tween fade(SpriteRenderer& r, float alpha, float d);
Tween color(SpriteRenderer& r, Color end, float d);
Tween volume(AudioSource& s, float end, float d);

// A timeline of tweens; with a target it dies with that object too.
Sequence sequence(Object* target = nullptr);
// Runs fn after d seconds unless the owner has been destroyed first.
Tween delayedCall(Object* owner, float d, TweenCallback fn, bool ignoreTimeScale = false);

// Kill every live tween with this id, or on exactly this target; the count killed.
int kill(std::string_view id, bool complete = false);
int killTarget(const Object& target, bool complete = false);

}  // namespace tween
}  // namespace engine
