#pragma once
// Tweens on canvas targets: anchored positions, sizes, and the fades and colours of graphics and
// canvas groups. Like every tween they die with their target's object.
#include "engine/animation/Tween.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/scene/RectTransform.h"

namespace engine {

class CanvasGroup;
class Graphic;

namespace tween {

Tween anchorPos(RectTransform& rt, Vector2 end, float d);
Tween anchorPosX(RectTransform& rt, float end, float d);
Tween anchorPosY(RectTransform& rt, float end, float d);
Tween sizeDelta(RectTransform& rt, Vector2 end, float d);
Tween fade(CanvasGroup& group, float alpha, float d);
Tween fade(Graphic& graphic, float alpha, float d);
Tween color(Graphic& graphic, Color end, float d);

}  // namespace tween
}  // namespace engine
