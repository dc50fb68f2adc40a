#pragma once
// Shows the background image of the level being played; placed in the battle scene with its sprite.
#include "core/BaseEventArgs.h"
#include "core/MonoSingleton.h"
#include "engine/core/Handle.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
template <class T>
class Binder;
}

class GameBgCtrl : public Foundation::MonoSingleton<GameBgCtrl> {
 public:
  engine::Handle<engine::SpriteRenderer> _bg;

  static void Bind(engine::Binder<GameBgCtrl>& b);

 protected:
  void awake() override;
  void onDestroy() override;

 private:
  void OnMapChange(BaseEventArgs& args);
};
