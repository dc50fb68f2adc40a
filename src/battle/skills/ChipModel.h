#pragma once
// A patch the saucer or the hole takes out of the map: shows the cell's cut-out image and flies into the
// saucer or shrinks into the hole, then returns to the pool. A chip in flight finishes after its map
// has gone: its sprite shares the image, so the image lives as long as the chip shows it.
#include <memory>
#include <string_view>

#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Transform.h"

class ChipModel : public engine::Behaviour {
 public:
  static constexpr std::string_view kTemplate = "Prefabs/Skills/chip";
  static constexpr float kFlight = 1.f;
  static constexpr float kUfoShrink = 0.9f;

  // A chip from the pool with its component; null when the pool yields nothing.
  static ChipModel* Take();

  void Init(std::shared_ptr<engine::Texture2D> tex, engine::Vector3 bornPos, engine::Transform* target);
  void DoUfoAnimation();
  void DoHoleAnimation();
  void ReturnPool();

  engine::SpriteRenderer* Sprite() const { return _sp.get(); }

 protected:
  void awake() override;

 private:
  engine::Handle<engine::SpriteRenderer> _sp;
  engine::Handle<engine::Transform> _target;
};
