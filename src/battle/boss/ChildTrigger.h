#pragma once
// A boss part: answers whether a shot's point, a beam's probe or an erase circle touches it. A sprite
// part is hit on an opaque pixel of its image (100 px per unit, pivot in the middle); a skeletal part
// inside the box collider on its skeleton's node. Each kind sets its reaction and, for slow zones, the
// answer handed to the touched object.
#include <any>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "battle/boss/BossPartTable.h"
#include "battle/boss/BossTriggerArgs.h"
#include "battle/boss/LocalPointCache.h"
#include "core/BaseEventArgs.h"
#include "data/tables/FixScreen.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneTree.h"
#include "engine/skeleton/SkeletonPlayer.h"

namespace engine {
template <class T>
class Binder;
}

class ChildTrigger : public engine::Behaviour {
 public:
  engine::Handle<engine::SpriteRenderer> _sp;
  engine::Handle<engine::SkeletonPlayer> _skeletonAnimation;
  bool _bombCrash = false;
  std::function<void()> _onAction;
  float _width = 0.f;
  float _height = 0.f;
  std::shared_ptr<engine::Texture2D> _tex;
  std::vector<std::any> _triggerData;

  // The contact probe: false for an inactive part or one with neither a sprite nor a skeleton.
  bool OnTrigger(engine::Vector3 pos);
  bool OnSpriteTrigger(engine::Vector3 pos, const BossTriggerCallback& callback);
  bool OnSpineTrigger(engine::Vector3 pos, const BossTriggerCallback& callback);
  // Circle tests of an erase of that power (image pixels for sprites, local units for skeletons).
  bool OnSpriteTrigger(engine::Vector3 center, float radius, const std::function<void()>& callback);
  bool OnSpineTrigger(engine::Vector3 center, float radius, const std::function<void()>& callback);

  bool Listening() const { return _listensToShots; }

  static void Bind(engine::Binder<ChildTrigger>& b);

 protected:
  // The transforms a shot's ask reads, resolved from the handles once for a state of the scene: while
  // its structure is unchanged no object can have been destroyed, so the pointers stay good as long as
  // the handles still name the same objects. A null transform: no live sprite renderer (or skeleton).
  struct AskView {
    uint64_t version = 0;
    engine::Handle<engine::SpriteRenderer> sp;
    engine::Handle<engine::SkeletonPlayer> skeleton;
    const engine::Transform* spriteTransform = nullptr;
    const engine::Transform* skeletonTransform = nullptr;
  };
  // Resolved at each call before the creation step has found the part's scene.
  const AskView& View() const {
    if (!_scene || _view.version != _scene->structureVersion() || !(_view.sp == _sp) ||
        !(_view.skeleton == _skeletonAnimation))
      Resolve();
    return _view;
  }

  // Most asks miss by far: two pixels beyond a centred image of that size (in pixels, 100 per unit) no
  // rounding of the pixel sums brings a local point back in, and the comparisons spare their divisions.
  static bool FarBeyondImage(engine::Vector2 q, float width, float height) {
    return Beyond(q, ReachOf(width), ReachOf(height));
  }
  static float ReachOf(float size) { return (size * 0.5f + 2.f) * Orvane::FixScreen::unit; }
  // |q| >= reach on either axis, with one branch for both: the asks fall on every side of the parts.
  static bool Beyond(engine::Vector2 q, float reachX, float reachY) {
    return (std::fabs(q.x) >= reachX) | (std::fabs(q.y) >= reachY);
  }

  // Side by side: every ask reads them.
  mutable LocalPointCache _spriteLocal;       // the sprite renderer's space
  const engine::SceneTree* _scene = nullptr;  // the tree that holds the part, for its whole life
  mutable AskView _view;

  // Each kind runs this first, then its own creation step.
  virtual void Init();
  void awake() override { Init(); }
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class BossPartTable;
  // A shot's ask, as its table passes it on.
  void OnShot(engine::Vector3 pos, const BossTriggerCallback& callback);
  bool SpriteHit(const engine::Transform& sprite, engine::Vector3 pos, const BossTriggerCallback& callback);
  bool SpineHit(const engine::Transform& skeleton, engine::Vector3 pos, const BossTriggerCallback& callback);
  void Resolve() const;
  void OnBombTrigger(BaseEventArgs& args);
  void Hit(const BossTriggerCallback& callback);
  engine::Transform& SpineNode() const;

  LocalPointCache _spineLocal;  // the skeleton node's space
  // Kept after the part stops listening: the asks already under way may still have it to ask.
  std::shared_ptr<BossPartTable> _shots;
  bool _listensToShots = false;
  bool _listensToErases = false;
};
