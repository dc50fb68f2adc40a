#pragma once
// One bomb of the launcher: falls toward the centre in physics steps under growing speed while drifting
// sideways, and explodes where it first erases opaque pixels. A boss part that blocks it makes it vanish
// without an explosion. After it stops it waits 0.3 s (its trail fades) before going back to the pool.
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "core/BaseEventArgs.h"
#include "data/tables/BallAuto.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Behaviour.h"

class AutoModel : public engine::Behaviour {
 public:
  static constexpr int kSubSteps = 5;
  static constexpr float kReturnDelay = 0.3f;

  std::string BoomPrefabName;  // the skin's explosion; empty for the default

  void Init(engine::Vector3 pos, float angle, std::shared_ptr<BallAuto> ballAuto, bool isTouch);
  void OnTriggerCallBack(const std::vector<std::any>& objs);
  virtual void EraseMask();
  void ReturnPool();
  void ReturnPool(BaseEventArgs& args);

  bool IsMoving() const { return _isMove; }
  bool IsTouch() const { return _isTouch; }
  float HorizontalSpeed() const { return _horizontalspeed; }
  float Gravity() const { return _gravity; }
  int Power() const { return _power; }

 protected:
  void awake() override;
  void fixedUpdate() override;
  void onDestroy() override;

 private:
  void Aim();

  engine::Handle<engine::SpriteRenderer> _sp;
  bool _isMove = false;
  engine::Vector3 _horizontalDir;
  engine::Vector3 _verticalDir;
  engine::Vector3 _lastPos;
  std::shared_ptr<BallAuto> _ballAuto;
  float _t = 0.f;
  bool _isTouch = false;
  float _horizontalspeed = 0.f;
  float _gravity = 0.f;
  int _power = 0;
  float _slowSpeed = 1.f;
  int _flight = 0;  // a return timer of an earlier flight leaves a later one alone
};
