#pragma once
// Makes an interface image follow the chosen interface skin: skin 1 shows its own sprite, skin 0 the
// image's first one; any other skin leaves the image as it is.
#include <memory>

#include "core/BaseEventArgs.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/scene/Behaviour.h"
#include "engine/ui/Image.h"

namespace engine {
template <class T>
class Binder;
}

class UISkinImage : public engine::Behaviour {
 public:
  static void Bind(engine::Binder<UISkinImage>& b);

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void OnSkinChanged(BaseEventArgs& args);
  void Apply();

  std::shared_ptr<engine::Sprite> _defualtSkinSprite;
  std::shared_ptr<engine::Sprite> _skinSprite_1;
  engine::Handle<engine::Image> _selfImage;
};
