/*
 * Puts a blurred picture or a coloured mask behind a panel's content and forwards device and
 * network questions to CommonHelper. The Show calls look for a child under a prefixed name and
 * reuse it, or have a Create call build one on a common stretched backdrop. Blur children take
 * their texture from the one effect that GUIHelper hands out, so the panels share a single
 * picture.
 */
#include "extras/CommonUtil.h"

#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/BlurEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "extras/CommonHelper.h"
#include "extras/Constants.h"
#include "extras/GUIHelper.h"

namespace PelkFramework {

namespace {

// Looks one level down only and takes the first exact match; the callers have already checked
// panel for null.
engine::SceneObject* DirectChild(engine::SceneObject* panel, const std::string& name) {
  for (engine::Transform* child : panel->transform().children()) {
    if (child->sceneObject().name() == name) return &child->sceneObject();
  }
  return nullptr;
}

// A full-size first child of the panel, on its layer, that swallows the touches behind it.
engine::SceneObject* BackdropUnder(engine::SceneObject* panel, const std::string& name) {
  engine::SceneObject* object = engine::SceneObject::create(name, nullptr, true);
  object->transform().setParent(&panel->transform(), false);
  object->layer = panel->layer;
  engine::RectTransform* rect = object->rectTransform();
  // Anchors on opposite corners with no size delta stretch the object to the panel's size, and it
  // follows when the panel is resized.
  rect->setAnchorMin({0.f, 0.f});
  rect->setAnchorMax({1.f, 1.f});
  rect->setPivot({0.5f, 0.5f});
  rect->setSizeDelta({0.f, 0.f});
  // First among the siblings means drawn first, so the panel's own content lies on top.
  object->transform().setAsFirstSibling();
  return object;
}

}  // namespace

void CommonUtil::ShowUIBlur(engine::SceneObject* panel, const std::string& panelName) {
  if (!panel) return;
  const std::string name = "blur_" + panelName;
  if (engine::SceneObject* blur = DirectChild(panel, name)) {
    SetBlurRawImage(blur->getComponent<engine::RawImage>());
  } else {
    CreateUIBlur(panel, name);
  }
}

void CommonUtil::SetBlurRawImage(engine::RawImage* rawImage) {
  if (!rawImage) return;
  engine::SceneObject& object = rawImage->sceneObject();
  // Hidden while the effect camera is prepared and the texture swapped. It is shown again even
  // without a blur effect, in which case the old texture stays, so a blur hidden earlier
  // reappears.
  object.setActive(false);
  GUIHelper::CreateEffectCamera();
  if (engine::BlurEffect* blur = GUIHelper::GetUIBlur()) rawImage->setTexture(blur->finalTexture());
  object.setActive(true);
}

// Doesn't look for an existing child, so a second call with the same name adds another; ShowUIBlur
// does the looking.
engine::SceneObject* CommonUtil::CreateUIBlur(engine::SceneObject* panel, const std::string& blurName) {
  if (!panel) return nullptr;
  engine::SceneObject* object = BackdropUnder(panel, blurName);
  auto* image = object->addComponent<engine::RawImage>();
  object->addComponent<engine::Button>()->setTransition(engine::SelectableTransition::None);
  SetBlurRawImage(image);
  return object;
}

void CommonUtil::ShowUIMask(engine::SceneObject* panel, const std::string& panelName) {
  if (!panel) return;
  const std::string name = "mask_" + panelName;
  if (engine::SceneObject* mask = DirectChild(panel, name)) {
    mask->setActive(true);
  } else {
    CreateUIMask(panel, name);
  }
}

engine::SceneObject* CommonUtil::CreateUIMask(engine::SceneObject* panel, const std::string& maskName) {
  if (!panel) return nullptr;
  engine::SceneObject* object = BackdropUnder(panel, maskName);
  object->addComponent<engine::Image>()->setColor(Constants::ColorUIMask);
  // The button takes the clicks, and None stops it from changing its look when pressed.
  object->addComponent<engine::Button>()->setTransition(engine::SelectableTransition::None);
  return object;
}

void CommonUtil::DestroyUIBlur() {
  // The blur children stay in their panels; only the effect's picture is cleared.
  if (engine::BlurEffect* blur = GUIHelper::GetUIBlur()) blur->clearFinalTexture();
}

std::string CommonUtil::GetDeviceInfo() {
  return CommonHelper::GetDeviceInfo();
}

float CommonUtil::GetBatteryLevel() {
  return CommonHelper::GetBatteryLevel();
}

engine::BatteryStatus CommonUtil::GetBatteryStatus() {
  return CommonHelper::GetBatteryStatus();
}

int CommonUtil::GetNetworkStatus() {
  return CommonHelper::GetNetworkStatus();
}

std::string CommonUtil::GetHostIp() {
  return CommonHelper::GetHostIp();
}

}  // namespace PelkFramework
