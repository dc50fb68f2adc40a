/*
 * Decides whether a point or a circle touches a boss part and, on a touch, runs the part's
 * reaction. Init reads the sizes the tests rely on and then starts listening: shots reach OnShot
 * through the shared part table, erases reach OnBombTrigger from the event bus, and the contact
 * probe calls OnTrigger directly. Positions are first turned into the local space of the sprite or
 * skeleton. Point tests end in Hit, which hands out _triggerData; circle tests run the reaction
 * and a callback without data.
 */
#include "battle/boss/ChildTrigger.h"

#include "battle/boss/BossSkillNotices.h"
#include "battle/detail/Lookups.h"
#include "battle/map/CellEvents.h"
#include "core/EventDispatcher.h"
#include "data/tables/FixScreen.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Cast.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"

using battle::detail::Events;
using engine::Vector3;

namespace {

// Distance along one axis from a pixel index to an image range [0, size): zero inside the range.
int AxisGap(int p, float size) {
  if (p < 0) return p;
  // The first index past the range also gives 0: for size 100, index 100 yields 0 and index 103
  // yields 3.
  if (static_cast<float>(p) >= size) return p - engine::truncToInt32(size);
  return 0;
}

// Distance along one axis from a local coordinate to a centred box of that size: zero inside.
float BoxGap(float q, float size) {
  const float half = size / 2.f;
  if (q <= -half) return q + half;
  if (q >= half) return q - half;
  return 0.f;
}

}  // namespace

void ChildTrigger::Init() {
  _scene = engine::SceneTree::current();
  if (engine::SpriteRenderer* sp = _sp.get()) {
    _tex = sp->sprite ? sp->sprite->texture() : nullptr;
    _width = _tex ? static_cast<float>(_tex->width()) : 0.f;
    _height = _tex ? static_cast<float>(_tex->height()) : 0.f;
  }
  // The sizes are image pixels for a sprite but local units for a skeleton's box, so each test
  // must read them in its own unit.
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get()) {
    if (auto* box = skeleton->getComponent<engine::BoxCollider2D>()) {
      _width = box->size.x;
      _height = box->size.y;
    }
  }
  _shots = BossPartTable::Join(*this);
  _listensToShots = true;
  Events().AddListener(EnumEventType::Event_BossSkill_BombTrigger,
                       Listener::of<&ChildTrigger::OnBombTrigger>(this));
  _listensToErases = true;
}

// Shots stay unheard for good once the part has been disabled, even when it is shown again.
void ChildTrigger::onDisable() {
  if (!_listensToShots) return;
  _shots->Leave(*this);
  _listensToShots = false;
}

// The flag checked in onDisable makes this second call harmless for a part already disabled. The
// erase listener outlasts a disable and is removed here.
void ChildTrigger::onDestroy() {
  onDisable();
  if (!_listensToErases) return;
  Events().RemoveListener(EnumEventType::Event_BossSkill_BombTrigger,
                          Listener::of<&ChildTrigger::OnBombTrigger>(this));
  _listensToErases = false;
}

void ChildTrigger::Resolve() const {
  engine::SpriteRenderer* sp = _sp.get();
  engine::SkeletonPlayer* skeleton = _skeletonAnimation.get();
  // The version and both handles are stored with the pointers because View compares them to tell
  // whether the pointers are still good.
  _view.version = _scene ? _scene->structureVersion() : 0;
  _view.sp = _sp;
  _view.skeleton = _skeletonAnimation;
  _view.spriteTransform = sp ? &sp->transform() : nullptr;
  _view.skeletonTransform = skeleton ? &skeleton->transform() : nullptr;
}

// Both looks are tested, so a part with a sprite and a skeleton can answer the same shot twice.
// After a sprite miss nothing has run that could outdate the view, so it is read again as it is.
void ChildTrigger::OnShot(Vector3 pos, const BossTriggerCallback& callback) {
  const engine::Transform* sprite = View().spriteTransform;
  // A reaction may change the scene: the skeleton is looked at in the scene as it then stands.
  if (sprite && SpriteHit(*sprite, pos, callback)) View();
  if (const engine::Transform* skeleton = _view.skeletonTransform) SpineHit(*skeleton, pos, callback);
}

// A part with a sprite is judged by that alone, unlike in OnShot. The empty callback means a touch
// still runs the reaction, but no answer is given and no watcher is told.
bool ChildTrigger::OnTrigger(Vector3 pos) {
  if (!sceneObject().activeInHierarchy()) return false;
  if (_sp) return OnSpriteTrigger(pos, BossTriggerCallback());
  if (_skeletonAnimation) return OnSpineTrigger(pos, BossTriggerCallback());
  return false;
}

void ChildTrigger::Hit(const BossTriggerCallback& callback) {
  if (_onAction) _onAction();
  if (!callback) return;
  if (auto& told = BossSkillNotices::Instance()->partAnswered) told(_triggerData);
  callback(_triggerData);
}

bool ChildTrigger::OnSpriteTrigger(Vector3 pos, const BossTriggerCallback& callback) {
  engine::SpriteRenderer* sp = _sp.get();
  return sp && SpriteHit(sp->transform(), pos, callback);
}

bool ChildTrigger::SpriteHit(const engine::Transform& sprite, Vector3 pos,
                             const BossTriggerCallback& callback) {
  const engine::Texture2D* tex = _tex.get();
  if (!tex) return false;
  const engine::Vector2 q = _spriteLocal.ToLocal(sprite, pos);
  const float unit = Orvane::FixScreen::unit;
  if (FarBeyondImage(q, _width, _height)) return false;
  const int py = engine::truncToInt32(q.y / unit + _height * 0.5f);
  if (static_cast<float>(py) >= _height) return false;
  // At 100 pixels per unit and a width of 200, a local x of 0.255 gives 25.5 + 100, so pixel 125.
  // Truncation goes towards zero: a sum of -0.5 still lands on pixel 0.
  const int px = engine::truncToInt32(q.x / unit + _width * 0.5f);
  if (px < 0 || py < 0 || static_cast<float>(px) >= _width) return false;
  // _width and _height are public and can differ from the texture, so the index is checked against
  // the texture's own size before the pixel array is read.
  if (px >= tex->width() || py >= tex->height()) return false;
  if (tex->pixelData()[static_cast<size_t>(py) * static_cast<size_t>(tex->width()) + px].a == 0) return false;
  Hit(callback);
  return true;
}

engine::Transform& ChildTrigger::SpineNode() const {
  engine::SkeletonPlayer* skeleton = _skeletonAnimation.get();
  return skeleton ? skeleton->transform() : transform();
}

bool ChildTrigger::OnSpineTrigger(Vector3 pos, const BossTriggerCallback& callback) {
  engine::SkeletonPlayer* skeleton = _skeletonAnimation.get();
  return skeleton && SpineHit(skeleton->transform(), pos, callback);
}

bool ChildTrigger::SpineHit(const engine::Transform& skeleton, Vector3 pos,
                            const BossTriggerCallback& callback) {
  const engine::Vector2 q = _spineLocal.ToLocal(skeleton, pos);
  const float hw = _width / 2.f;
  const float hh = _height / 2.f;
  // The comparisons are strict: a point exactly on the box's edge misses.
  if (!(-hw < q.x && q.x < hw && -hh < q.y && q.y < hh)) return false;
  Hit(callback);
  return true;
}

void ChildTrigger::OnBombTrigger(BaseEventArgs& args) {
  if (!_bombCrash) return;
  // Every raise of this event carries an erase's circle.
  auto* erase = static_cast<BombTriggerArgs*>(&args);
  if (_sp) OnSpriteTrigger(erase->param1, erase->param2, erase->param3);
  if (_skeletonAnimation) OnSpineTrigger(erase->param1, erase->param2, erase->param3);
}

// Only the image's rectangle counts here, not its alpha, so an erase over transparent pixels
// touches too. With gaps of 3 and 4 pixels the squared distance is 25: a radius of 5 misses, 6
// touches.
bool ChildTrigger::OnSpriteTrigger(Vector3 center, float radius, const std::function<void()>& callback) {
  engine::SpriteRenderer* sp = _sp.get();
  if (!sp) return false;
  const engine::Vector2 q = _spriteLocal.ToLocal(sp->transform(), center);
  const float unit = Orvane::FixScreen::unit;
  const int px = engine::truncToInt32(q.x / unit + _width * 0.5f);
  const int py = engine::truncToInt32(q.y / unit + _height * 0.5f);
  const int dx = AxisGap(px, _width);
  const int dy = AxisGap(py, _height);
  // The range checks are needed beside the zero gaps, since an index equal to the size also has
  // gap 0; such a centre touches only with a nonzero radius.
  const bool inside = dx == 0 && dy == 0 && px >= 0 && py >= 0 && static_cast<float>(px) < _width &&
                      static_cast<float>(py) < _height;
  const float d2 =
      static_cast<float>(dx) * static_cast<float>(dx) + static_cast<float>(dy) * static_cast<float>(dy);
  if (!inside && !(radius * radius > d2)) return false;
  if (_onAction) _onAction();
  if (callback) callback();
  return true;
}

bool ChildTrigger::OnSpineTrigger(Vector3 center, float radius, const std::function<void()>& callback) {
  if (!_skeletonAnimation) return false;
  const engine::Vector2 q = _spineLocal.ToLocal(SpineNode(), center);
  const float hw = _width / 2.f;
  const float hh = _height / 2.f;
  const bool inside = -hw < q.x && q.x < hw && -hh < q.y && q.y < hh;
  const float x = BoxGap(q.x, _width);
  const float y = BoxGap(q.y, _height);
  // The radius is in the skeleton's local units. For a box 2 wide, a centre at x 1.3 and y 0 has a
  // gap of 0.3, and a radius of 0.5 touches, as 0.09 is below 0.25.
  if (!inside && !(x * x + y * y < radius * radius)) return false;
  if (_onAction) _onAction();
  if (callback) callback();
  return true;
}

void ChildTrigger::Bind(engine::Binder<ChildTrigger>& b) {
  b.field("_sp", &ChildTrigger::_sp)
      .field("_skeletonAnimation", &ChildTrigger::_skeletonAnimation)
      .field("_bombCrash", &ChildTrigger::_bombCrash);
}
