#pragma once
// Small template components that adjust rotation, visibility, limits and looks by themselves.
#include <memory>
#include <string>
#include <vector>

#include "engine/asset/Material.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Canvas;
class ParticleRenderer;
class ParticleSystem;
}  // namespace engine

// Keeps the particle effects inside a canvas at fixed offsets from the canvas's sorting order, so that
// they move with their panel's depth.
class ParticleOrderAutoSorter : public engine::Behaviour {
 public:
  int canvasOrder = 0;
  engine::Handle<engine::Canvas> canvas;

  void AddComponent(engine::ParticleSystem* particle);
  void RemoveConponent(engine::ParticleSystem* particle);
  // Applies a changed canvas order (or the current one, when forced) to every stored renderer.
  void Check(bool force = false);
  int OffsetOf(const engine::ParticleRenderer* renderer) const;

 protected:
  void awake() override;
  void start() override;
  void update() override { Check(); }

 private:
  std::vector<std::pair<engine::Handle<engine::ParticleRenderer>, int>> particleOffsetDic;
};

// Spins its object about `axis`, in its own space, at `speed` degrees per scaled second.
class SelfRotate : public engine::Behaviour {
 public:
  engine::Vector3 axis{0.f, 0.f, 1.f};
  float speed = 180.f;
  static void Bind(engine::Binder<SelfRotate>& b) {
    b.field("axis", &SelfRotate::axis).field("speed", &SelfRotate::speed);
  }

 protected:
  void update() override;
};

namespace Tarnwick {
// The same as the global one, under the kit's namespace.
class SelfRotate : public ::SelfRotate {};

class Expection {};

// A full-screen blocker shown while any caller still needs it: Show and Hide count, shared by every
// instance; Hide(true) clears the count.
class LoadingBlocker : public engine::Behaviour {
 public:
  engine::Handle<engine::SceneObject> _blocker;

  static LoadingBlocker* Instance() { return _instance.get(); }
  static int Flag() { return _flag; }
  void Show();
  void Hide(bool force);

  static void Bind(engine::Binder<LoadingBlocker>& b) { b.field("_blocker", &LoadingBlocker::_blocker); }

 protected:
  void awake() override;

 private:
  static inline engine::Handle<LoadingBlocker> _instance;
  static inline int _flag = 0;
};
}  // namespace Tarnwick

// Turns clockwise about its local z at 200 degrees per scaled second while active.
class UIAutoRotation : public engine::Behaviour {
 public:
  static inline float _spinSpeed = 200.f;

 protected:
  void update() override;
};

namespace Skelmor {
// "Hides" by moving far off screen, so the object keeps running.
class SetActiveEx : public engine::Behaviour {
 public:
  static constexpr engine::Vector3 kHiddenPosition{10000.f, 10000.f, 0.f};
  engine::Vector3 _startPos;
  engine::Vector3 _endPos = kHiddenPosition;
  void SetActive(bool active);

 protected:
  void awake() override;
};
}  // namespace Skelmor

// Switches objects to follow a toggle on the same object: `activate` on with it, `deactivate` off.
class UGUIToggleObjects : public engine::Behaviour {
 public:
  std::vector<engine::Handle<engine::SceneObject>> activate;
  std::vector<engine::Handle<engine::SceneObject>> deactivate;
  void OnValueChanged(bool val);
  static void Bind(engine::Binder<UGUIToggleObjects>& b) {
    b.field("activate", &UGUIToggleObjects::activate).field("deactivate", &UGUIToggleObjects::deactivate);
  }

 protected:
  void awake() override;
};

// A slider whose every value is first limited to at most enableMaxValue.
class CustomSlider : public engine::Slider {
 public:
  engine::UiEvent<float> onEnableMaxValueChange;
  float EnableMaxValue() const { return enableMaxValue; }
  // The current value is not limited again until it is next set.
  void SetEnableMaxValue(float value);
  static void Bind(engine::Binder<CustomSlider>& b) {
    b.field("enableMaxValue", &CustomSlider::enableMaxValue)
        .field("onEnableMaxValueChange", &CustomSlider::onEnableMaxValueChange);
  }

 protected:
  void set(float v, bool notify) override;

 private:
  float enableMaxValue = 1.f;
};

struct SpriteAssetInfo {
  int id = 0;
  std::string name;
  std::shared_ptr<engine::Sprite> sprite;
  static void Bind(engine::Binder<SpriteAssetInfo>& b) {
    b.field("id", &SpriteAssetInfo::id)
        .field("name", &SpriteAssetInfo::name)
        .field("sprite", &SpriteAssetInfo::sprite);
  }
};

// Sprites by name, set on a template.
class SpriteAsset : public engine::Behaviour {
 public:
  std::vector<SpriteAssetInfo> SpriteAssetInfos;
  // The first entry of that name; none (and a warning) otherwise.
  std::shared_ptr<engine::Sprite> GetSpriteByName(const std::string& name) const;
  static void Bind(engine::Binder<SpriteAsset>& b) {
    b.field("SpriteAssetInfos", &SpriteAsset::SpriteAssetInfos);
  }
};

// A tap logs "Test Click".
class ClickObject : public engine::Behaviour, public engine::PointerClickHandler {
 public:
  void onPointerClick(engine::PointerEventData& e) override;
};

// A two-colour gradient at an angle over a texture, drawn by the "Custom/GradientRamp" material.
class GradientRampBg : public engine::Behaviour {
 public:
  std::shared_ptr<engine::Texture2D> _BgTexture;
  engine::Color _Color1 = engine::Color::white();
  engine::Color _Color2 = engine::Color::white();
  float _Angle = 0.f;

  void SetColor1(engine::Color c);
  void SetColor2(engine::Color c);
  void SetAngle(float a);
  void SetBgTexture(std::shared_ptr<engine::Texture2D> t);
  const std::shared_ptr<engine::Material>& Material() const { return _Material; }

  static void Bind(engine::Binder<GradientRampBg>& b) {
    b.field("_BgTexture", &GradientRampBg::_BgTexture)
        .field("_Color1", &GradientRampBg::_Color1)
        .field("_Color2", &GradientRampBg::_Color2)
        .field("_Angle", &GradientRampBg::_Angle);
  }

 protected:
  void awake() override;

 private:
  void WriteAll();
  std::shared_ptr<engine::Material> _Material;
};

// Rounded corners of the given radius, drawn by the "Custom/RoundedRect" material on the raw image (or
// else the image) beside it.
class RoundedCornerRect : public engine::Behaviour {
 public:
  float _RoundedRadius = 0.f;
  void SetRoundedRadius(float r);
  const std::shared_ptr<engine::Material>& Material() const { return _Material; }
  static void Bind(engine::Binder<RoundedCornerRect>& b) {
    b.field("_RoundedRadius", &RoundedCornerRect::_RoundedRadius);
  }

 protected:
  void awake() override;

 private:
  std::shared_ptr<engine::Material> _Material;
};
