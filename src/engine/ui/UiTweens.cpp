/*
 * Builds tweens from a getter and a setter for one property of a UI component. The functions share
 * one helper that resolves a handle on each read and write, and they differ only in the value they
 * touch. Setters for part of a value read the rest afresh at each step.
 */
#include "engine/ui/UiTweens.h"

#include "engine/animation/Tweening.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::tween {

namespace {

// A property of a component read and written through a handle, so a dead target is never touched.
template <class V, class C, class Get, class Set>
Tween property(C& target, V end, float d, Get get, Set set) {
  Handle<C> h(&target);
  // A dead target reads as a default value and swallows writes, so both callbacks can still be
  // called after it is gone.
  return to<V>(
      target, [h, get] { return h ? get(*h.get()) : V{}; },
      [h, set](V v) {
        if (C* c = h.get()) set(*c, v);
      },
      end, d);
}

}  // namespace

Tween anchorPos(RectTransform& rt, Vector2 end, float d) {
  return property(
      rt, end, d, [](RectTransform& r) { return r.anchoredPosition(); },
      [](RectTransform& r, Vector2 v) { r.setAnchoredPosition(v); });
}

// The setter takes the current y at each step, so an x tween and a y tween can run on the same
// rect without undoing each other.
Tween anchorPosX(RectTransform& rt, float end, float d) {
  return property(
      rt, end, d, [](RectTransform& r) { return r.anchoredPosition().x; },
      [](RectTransform& r, float x) {
        r.setAnchoredPosition({x, r.anchoredPosition().y});
      });
}

Tween anchorPosY(RectTransform& rt, float end, float d) {
  return property(
      rt, end, d, [](RectTransform& r) { return r.anchoredPosition().y; },
      [](RectTransform& r, float y) {
        r.setAnchoredPosition({r.anchoredPosition().x, y});
      });
}

Tween sizeDelta(RectTransform& rt, Vector2 end, float d) {
  return property(
      rt, end, d, [](RectTransform& r) { return r.sizeDelta(); },
      [](RectTransform& r, Vector2 v) { r.setSizeDelta(v); });
}

Tween fade(CanvasGroup& group, float alpha, float d) {
  return property(
      group, alpha, d, [](CanvasGroup& g) { return g.alpha(); },
      [](CanvasGroup& g, float a) { g.setAlpha(a); });
}

// Only alpha is replaced in the current colour, so changes to red, green and blue made during the
// fade survive.
Tween fade(Graphic& graphic, float alpha, float d) {
  return property(
      graphic, alpha, d, [](Graphic& g) { return g.color().a; },
      [](Graphic& g, float a) {
        Color c = g.color();
        c.a = a;
        g.setColor(c);
      });
}

// Writes alpha too, so running it together with a fade on the same graphic makes the two compete
// for that channel.
Tween color(Graphic& graphic, Color end, float d) {
  return property(
      graphic, end, d, [](Graphic& g) { return g.color(); }, [](Graphic& g, Color c) { g.setColor(c); });
}

}  // namespace engine::tween
