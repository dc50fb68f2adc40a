#pragma once
// The UI effect facade. For now it only takes the two roots its effects are placed under; the effects
// themselves come with the main page.
#include <functional>

#include "core/MonoSingleton.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "ui/UIFxModel.h"

class UIFxCtrl : public Foundation::MonoSingleton<UIFxCtrl> {
 public:
  // The screen controller's effect root and screen root.
  void Init();

  engine::Transform* fxRoot() const { return fxRoot_.get(); }
  engine::Transform* sceenRoot() const { return sceenRoot_.get(); }

  // The skill-unlock burst under parent. Until the effects come, nothing shows and the burst's event calls
  // back at once.
  PelkFramework::UIFxModel* PlayUnlockSkillFx(engine::Transform* parent, std::function<void()> eventCallback);

 private:
  engine::Handle<engine::Transform> fxRoot_;
  engine::Handle<engine::Transform> sceenRoot_;
};
