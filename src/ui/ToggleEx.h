#pragma once
// Recolours graphics and switches objects on and off to follow a toggle on the same object. Controlled
// ones follow only an editor binding's calls of OnToggleValueChange.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Graphic.h"

struct ColorGraphic {
  engine::Handle<engine::Graphic> _graphic;
  engine::Color _activeColor;
  engine::Color _unactiveColor;
  void SetColor(bool isOn) const;
  static void Bind(engine::Binder<ColorGraphic>& b);
};

struct GoActive {
  engine::Handle<engine::SceneObject> _activeGo;
  engine::Handle<engine::SceneObject> _unactiveGo;
  void SetColor(bool isOn) const;
  static void Bind(engine::Binder<GoActive>& b);
};

class ToggleEx : public engine::Behaviour {
 public:
  std::vector<ColorGraphic> _colorGraphics;
  std::vector<GoActive> _goActives;
  bool _isControlled = false;

  void OnToggleValueChange(bool isOn);

  static void Bind(engine::Binder<ToggleEx>& b);

 protected:
  void awake() override;
};
