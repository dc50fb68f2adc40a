#pragma once
// The description bubble pinned above a control. It stays until the player taps anywhere, then goes
// back to the pool; several may be open at once.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/RectTransform.h"
#include "ui/MyText.h"

namespace engine {
template <class T>
class Binder;
class Transform;
}  // namespace engine

class UIDescTips : public engine::Behaviour {
 public:
  static constexpr float kRaise = 11.f;

  static void Bind(engine::Binder<UIDescTips>& b);

  void InitData(const std::string& desc, engine::Transform* parentRect, engine::Vector2 pivotVec);
  // The closing tap (the full-screen catcher's button).
  void OnEventImageClick();

 private:
  engine::Handle<engine::RectTransform> _bgTips;
  engine::Handle<engine::SceneObject> _eventImage;
  engine::Handle<engine::RectTransform> _tipTrans;
  engine::Handle<MyText> _content;
  engine::Handle<engine::RectTransform> _helpJiao;
};
