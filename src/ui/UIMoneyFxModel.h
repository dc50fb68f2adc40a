#pragma once
// The rising amount text of a purchase with diamonds or pieces: it appears over its parent, fades in,
// then rises while it fades out, and goes back to the pool after 0.6 s.
#include <any>
#include <vector>

#include "engine/animation/Tween.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIFxModel.h"

class UIMoneyFxModel : public PelkFramework::UIFxModel {
 public:
  // [0] parent rect transform, [1] Vector3 world position (kept, not used), [2] std::string text,
  // [3] the icon's sprite (std::shared_ptr<engine::Sprite>; anything else clears the icon).
  void Init(const std::vector<std::any>& args) override;
  bool IsRunning() const { return _isRuning; }

 protected:
  void awake() override;

 private:
  engine::Handle<engine::RectTransform> _rectTrans;
  engine::Handle<engine::Text> _txt;
  engine::Handle<engine::Image> _icon;
  engine::Handle<engine::RectTransform> _txtRectTrans;
  engine::Transform* _parent = nullptr;  // valid within Init only
  engine::Vector3 _woldPos;
  bool _isRuning = false;
  float _offsetX = 0.f;
  engine::Sequence _sequence;
};
