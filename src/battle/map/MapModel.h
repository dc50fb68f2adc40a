#pragma once
// The component of a level's map object. It composes the level's target image from the layer list and
// the core image of the level record, hands it to the cell, scales the map in on real time and then
// starts the level. While the level runs it turns the cell layer and the halos behind it, shakes the map
// at every hit, and takes objects that must turn with the map under its cell layer.
//
// Events with transforms carry a raw engine::Transform*: they are raised and answered within one call.
#include <memory>
#include <optional>
#include <string>

#include "core/BaseEventArgs.h"
#include "data/tables/Map.h"
#include "engine/animation/Tween.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Behaviour.h"

namespace engine {
template <class T>
class Binder;
class Transform;
}  // namespace engine

class MapModel : public engine::Behaviour {
 public:
  engine::Handle<engine::Transform> _bg;
  engine::Handle<engine::SpriteRenderer> _cellSp;

  // Composes the target and starts the scale-in. False, with one error line naming the level row and
  // `error` set to it, when a layer is malformed or missing or the core does not fit the base; the level
  // then never starts.
  bool Init(std::shared_ptr<Map> map, std::string& error);
  // The composed layers, or null with `error` set.
  std::shared_ptr<engine::Texture2D> LoadSprite(std::string& error) const;
  // The scaled and tinted core image, or null with `error` set.
  std::shared_ptr<engine::Texture2D> LoadCenter(std::string& error) const;

  struct ComposedTarget {
    std::shared_ptr<engine::Texture2D> target;
    int coreWidth = 0;
    int coreHeight = 0;
  };
  // A level's target: every layer scaled and tinted on `threads` threads (the caller included) and
  // pasted centre on centre over the ones before, then the core. Nothing, with `error` set, when a layer
  // is malformed or missing or the core does not fit the base.
  static std::optional<ComposedTarget> Compose(const Map& map, int threads, std::string& error);

  void BgAnimation();
  void CellsAnimation();
  void AimAtGo();

  const std::shared_ptr<Map>& MapConfig() const { return _map; }
  engine::Vector3 InitPos() const { return _initPos; }

  static void Bind(engine::Binder<MapModel>& b);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  engine::Routine WaitDrawMap();
  void StopAnimation(BaseEventArgs& args);
  void InMap(BaseEventArgs& args);
  void BeAttack(BaseEventArgs& args);
  void ResolveParts();

  std::shared_ptr<Map> _map;
  engine::Vector3 _initPos;
  engine::Sequence _beAttackSeq;
  engine::Tween _cellTweener;
};
