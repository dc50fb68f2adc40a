/*
 * Chooses which axis the canvas scaler matches from the screen's shape, and offers one shared
 * canvas that is kept across scenes. RootCanvas sets this up in awake; Match and AdapterFit read
 * the choice back from the scaler, so they depend on awake having run. BackgroundAdapter finds the
 * scaler in its start and scales its own object.
 */
#include "ui/RootCanvas.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"

namespace {

engine::Handle<RootCanvas>& StoredInstance() {
  static engine::Handle<RootCanvas> instance;
  static const bool registered = (engine::StaticReset::add(&instance, [] { instance = {}; }), true);
  (void)registered;
  return instance;
}

}  // namespace

RootCanvas* RootCanvas::Instance() {
  return StoredInstance().get();
}

void RootCanvas::awake() {
  // If the stored canvas has died, the next one to awake takes its place. The steps below run for
  // every instance, stored or not.
  if (!StoredInstance().get()) StoredInstance() = engine::Handle<RootCanvas>(this);
  engine::SceneObject::keepAcrossScenes(&sceneObject());
  canvas = engine::Handle<engine::Canvas>(getComponent<engine::Canvas>());
  canvasScaler = engine::Handle<engine::CanvasScaler>(getComponent<engine::CanvasScaler>());
  _rectTrans = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  const float screen =
      static_cast<float>(engine::Screen::width()) / static_cast<float>(engine::Screen::height());
  const float design = UIFramework::FixScreen::width / UIFramework::FixScreen::height;
  // The design ratio is 1080 / 1920 = 0.5625: a 1080 x 2400 screen (0.45) matches width, a 1536 x
  // 2048 one (0.75) matches height.
  if (engine::CanvasScaler* scaler = canvasScaler.get())
    scaler->setMatchWidthOrHeight(screen > design ? 1.f : 0.f);
}

engine::Camera* RootCanvas::UICamera() const {
  engine::Canvas* c = canvas.get();
  return c ? c->worldCamera() : nullptr;
}

float RootCanvas::Match() const {
  engine::CanvasScaler* scaler = canvasScaler.get();
  return scaler ? scaler->matchWidthOrHeight() : 0.f;
}

float RootCanvas::AdapterFit() const {
  // awake sets 0 or 1, so 0.5 separates the two; without a scaler Match gives 0 and the width is
  // used.
  if (Match() < 0.5f) return static_cast<float>(engine::Screen::width()) / UIFramework::FixScreen::width;
  return static_cast<float>(engine::Screen::height()) / UIFramework::FixScreen::height;
}

void BackgroundAdapter::start() {
  engine::CanvasScaler* scaler = nullptr;
  if (RootCanvas* root = RootCanvas::Instance()) scaler = root->getComponent<engine::CanvasScaler>();
  if (!scaler) scaler = getComponentInParent<engine::CanvasScaler>();
  if (!scaler) return;
  const engine::RectTransform* rect = scaler->sceneObject().rectTransform();
  if (!rect) return;
  const engine::Vector2 reference = scaler->referenceResolution();
  const engine::Vector2 size = rect->rect().size();
  // The larger ratio fills both axes where the smaller would leave a strip bare: a 1080 x 2400
  // canvas on a 1080 x 1920 reference gives max(1, 1.25) = 1.25.
  const float k = std::max(size.x / reference.x, size.y / reference.y);
  transform().setLocalScale(engine::Vector3(k, k, k));
}
