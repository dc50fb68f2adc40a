#pragma once
// One vehicle of the build window's list: its picture with the filled piece slots over it, and the lock
// cover while it is not unlocked. A slot shows as soon as a piece goes into it.
#include <memory>

#include "data/tables/AirVehicleConfig.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/ScrollRectItem.h"

class BaseEventArgs;

namespace engine {
template <class T>
class Binder;
}

class UIBuildingWindowItem : public ScrollRectItem {
 public:
  static void Bind(engine::Binder<UIBuildingWindowItem>& b);
  int Index() const override { return ScrollRectItem::Index(); }
  void SetIndex(int value) override;

  engine::Handle<engine::Image> _iconImg;
  engine::Handle<engine::Image> _lockGo;
  engine::Handle<engine::RectTransform> _selfRect;

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnFilledPiece(BaseEventArgs& args);
  void Refill(int index);

  std::shared_ptr<AirVehicleConfig> _curConfig;
  engine::Handle<engine::SceneObject> _airGo;
};
