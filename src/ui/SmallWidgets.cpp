/*
 * Small behaviours that act from engine callbacks. Some compare or turn something on every update;
 * others apply their stored settings when they wake and again when a setter or event changes them.
 * The particle sorter, the toggle follower and the blocker resolve their handles at the moment of
 * use, so a target that has gone is skipped. The blocker differs in keeping its count in static
 * state, which outlives any one instance.
 */
#include "ui/SmallWidgets.h"

#include <algorithm>

#include "engine/asset/Shader.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"

// The base order is read before start, because AddComponent subtracts it: a canvas at 10 and a
// renderer at 12 store an offset of 2.
void ParticleOrderAutoSorter::awake() {
  if (auto* own = getComponent<engine::Canvas>()) canvasOrder = own->sortingOrder();
}

void ParticleOrderAutoSorter::start() {
  canvas = engine::Handle<engine::Canvas>(getComponent<engine::Canvas>());
  for (engine::ParticleSystem* particle : sceneObject().getComponentsInChildren<engine::ParticleSystem>(true))
    AddComponent(particle);
  Check();
}

void ParticleOrderAutoSorter::AddComponent(engine::ParticleSystem* particle) {
  if (!particle) return;
  auto* renderer = particle->getComponent<engine::ParticleRenderer>();
  if (!renderer) return;
  // Dropping the old entry first keeps one entry per renderer, so adding a particle again measures
  // its offset anew.
  RemoveConponent(particle);
  particleOffsetDic.emplace_back(engine::Handle<engine::ParticleRenderer>(renderer),
                                 renderer->sortingOrder() - canvasOrder);
}

void ParticleOrderAutoSorter::RemoveConponent(engine::ParticleSystem* particle) {
  if (!particle) return;
  const auto* renderer = particle->getComponent<engine::ParticleRenderer>();
  // Entries are matched by renderer. For a particle system without one the pointer is null, which
  // matches entries whose renderer has gone and clears those out.
  std::erase_if(particleOffsetDic, [renderer](const auto& entry) { return entry.first.get() == renderer; });
}

int ParticleOrderAutoSorter::OffsetOf(const engine::ParticleRenderer* renderer) const {
  for (const auto& entry : particleOffsetDic)
    if (entry.first.get() == renderer) return entry.second;
  // Zero is returned for an unknown renderer as well as for one level with the canvas.
  return 0;
}

void ParticleOrderAutoSorter::Check(bool force) {
  engine::Canvas* own = canvas.get();
  // Without force, an unchanged order ends here, which keeps the call from every update cheap.
  // When the canvas goes from 10 to 30, a stored offset of 2 puts its renderer at 32.
  if (!own || (!force && own->sortingOrder() == canvasOrder)) return;
  canvasOrder = own->sortingOrder();
  for (const auto& entry : particleOffsetDic)
    if (engine::ParticleRenderer* renderer = entry.first.get())
      renderer->setSortingOrder(entry.second + canvasOrder);
}

void SelfRotate::update() {
  transform().setLocalRotation(transform().localRotation() *
                               engine::Quaternion::angleAxis(speed * engine::Time::deltaTime(), axis));
}

void UIAutoRotation::update() {
  if (!sceneObject().activeInHierarchy()) return;
  transform().rotate(engine::Vector3(0.f, 0.f, -_spinSpeed * engine::Time::deltaTime()));
}

namespace Tarnwick {

void LoadingBlocker::awake() {
  // The local static registers the reset once, however many instances wake.
  static const bool registered = [] {
    engine::StaticReset::add(&_flag, [] {
      _flag = 0;
      _instance = {};
    });
    return true;
  }();
  (void)registered;
  // The latest instance to wake is the one Instance() returns.
  _instance = engine::Handle<LoadingBlocker>(this);
  if (engine::SceneObject* blocker = _blocker.get()) blocker->setActive(false);
}

void LoadingBlocker::Show() {
  engine::SceneObject* blocker = _blocker.get();
  if (!blocker) return;
  // The count changes only after the blocker check, so an instance with no blocker object neither
  // adds to it nor takes from it.
  ++_flag;
  blocker->setActive(_flag > 0);
  engine::Log::info(engine::text::format("ShowBlocker:{0}", _flag));
}

void LoadingBlocker::Hide(bool force) {
  engine::SceneObject* blocker = _blocker.get();
  if (!blocker) return;
  // The floor at zero absorbs a surplus Hide; a negative count would leave the blocker hidden
  // after the next Show. Two Shows and one plain Hide leave 1, so it stays up.
  _flag = force ? 0 : std::max(_flag - 1, 0);
  blocker->setActive(_flag > 0);
  engine::Log::info(engine::text::format("HideBlocker:{0}", _flag));
}

}  // namespace Tarnwick

namespace Skelmor {

void SetActiveEx::awake() {
  // The position at waking is where SetActive(true) puts the object back, even if something moved
  // it since.
  _startPos = transform().localPosition();
  _endPos = kHiddenPosition;
}

void SetActiveEx::SetActive(bool active) {
  transform().setLocalPosition(active ? _startPos : _endPos);
}

}  // namespace Skelmor

void UGUIToggleObjects::awake() {
  engine::Toggle* toggle = getComponent<engine::Toggle>();
  if (!toggle) return;
  // The current state is applied by hand, since the listener hears only later changes.
  OnValueChanged(toggle->isOn());
  toggle->onValueChanged.addListener([self = engine::Handle<UGUIToggleObjects>(this)](bool on) {
    if (UGUIToggleObjects* objects = self.get()) objects->OnValueChanged(on);
  });
}

void UGUIToggleObjects::OnValueChanged(bool val) {
  // While disabled, the component leaves both lists as they are.
  if (!enabled()) return;
  for (const auto& o : activate)
    if (engine::SceneObject* object = o.get()) object->setActive(val);
  for (const auto& o : deactivate)
    if (engine::SceneObject* object = o.get()) object->setActive(!val);
}

void CustomSlider::SetEnableMaxValue(float value) {
  enableMaxValue = value;
  onEnableMaxValueChange.invoke(value);
}

void CustomSlider::set(float v, bool notify) {
  // Only the upper limit is added here: with a maximum of 0.5, 0.8 becomes 0.5 and 0.3 passes
  // unchanged.
  engine::Slider::set(std::min(v, enableMaxValue), notify);
}

std::shared_ptr<engine::Sprite> SpriteAsset::GetSpriteByName(const std::string& name) const {
  for (const SpriteAssetInfo& info : SpriteAssetInfos)
    if (info.name == name) return info.sprite;
  // Reached only when no name matches; a matching entry with an empty sprite returns null without
  // the warning.
  engine::Log::warning(engine::text::format("没有找到Name为:{0}对应的Sprite!", name));
  return nullptr;
}

void ClickObject::onPointerClick(engine::PointerEventData&) {
  engine::Log::info("Test Click");
}

void GradientRampBg::awake() {
  // Each component makes its own material, so its values do not show on other images using the
  // same shader.
  _Material = std::make_shared<engine::Material>(engine::Shader::find("Custom/GradientRamp"));
  if (auto* image = getComponent<engine::Image>()) image->setMaterial(_Material);
  WriteAll();
}

void GradientRampBg::WriteAll() {
  // Setters may run before waking; the fields keep their values and awake writes them once the
  // material exists.
  if (!_Material) return;
  _Material->setColor("_Color1", _Color1);
  _Material->setColor("_Color2", _Color2);
  _Material->setFloat("_Angle", _Angle);
  _Material->setTexture("_MainTex", _BgTexture);
}

void GradientRampBg::SetColor1(engine::Color c) {
  _Color1 = c;
  WriteAll();
}
void GradientRampBg::SetColor2(engine::Color c) {
  _Color2 = c;
  WriteAll();
}
void GradientRampBg::SetAngle(float a) {
  _Angle = a;
  WriteAll();
}
void GradientRampBg::SetBgTexture(std::shared_ptr<engine::Texture2D> t) {
  _BgTexture = std::move(t);
  if (_Material) _Material->setTexture("_Texture", _BgTexture);
  WriteAll();
}

void RoundedCornerRect::awake() {
  _Material = std::make_shared<engine::Material>(engine::Shader::find("Custom/RoundedRect"));
  if (auto* raw = getComponent<engine::RawImage>()) {
    raw->setMaterial(_Material);
  } else if (auto* image = getComponent<engine::Image>()) {
    image->setMaterial(_Material);
  }
  _Material->setFloat("_RoundedRadius", _RoundedRadius);
}

void RoundedCornerRect::SetRoundedRadius(float r) {
  _RoundedRadius = r;
  // Before waking only the field changes, and awake passes it on.
  if (_Material) _Material->setFloat("_RoundedRadius", _RoundedRadius);
}
