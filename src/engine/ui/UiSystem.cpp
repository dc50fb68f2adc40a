/*
 * Keeps screen canvases fitted to the screen, finds what lies under a screen point and passes
 * layout changes to the layout queue. Canvases and event systems register themselves as handles,
 * which are looked up again at each use because hooks may destroy their targets. Hit tests and
 * depths share one cached walk of the scene, refreshed whenever the combined version counter
 * moves. Both phases place the root canvases first, since pointer delivery and layout work from
 * their sizes.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/asset/Assets.h"
#include "engine/asset/TextAsset.h"
#include "engine/json/JsonCodec.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/UiRaycaster.h"

namespace engine {

namespace {

// Dead handles are swept out along with the item, so the list does not collect stale entries.
template <class T>
void removeHandle(std::vector<Handle<T>>& list, T& item) {
  Handle<T> h(&item);
  std::erase_if(list, [&](const Handle<T>& x) { return x == h || !x; });
}

// Adding an item twice keeps its first position, which matters to eventSystem() because it picks
// by list order.
template <class T>
void addHandle(std::vector<Handle<T>>& list, T& item) {
  Handle<T> h(&item);
  if (std::find(list.begin(), list.end(), h) == list.end()) list.push_back(h);
}

}  // namespace

// LayoutQueue is only forward declared in the header, so the unique_ptr has to be created and
// destroyed in this file, where the type is complete.
UiSystem::UiSystem() : layout_(std::make_unique<LayoutQueue>()) {}
UiSystem::~UiSystem() = default;

UiSystem* UiSystem::current() {
  Engine* engine = Engine::current();
  return engine ? &engine->ui() : nullptr;
}

uint64_t UiSystem::version() const {
  SceneTree* scene = SceneTree::current();
  // Both counters only grow, so their sum changes whenever either does.
  return (scene ? scene->structureVersion() : 0) + ownVersion_;
}

// Placement runs before the event system so that pointers are tested against canvases already
// fitted to the current screen size.
void UiSystem::inputPhase() {
  placeRootCanvases();
  if (EventSystem* system = eventSystem()) system->process();
}

// Layout comes second because a root canvas resized by placement changes the space its children
// are laid out in.
void UiSystem::canvasPhase() {
  placeRootCanvases();
  layout_->rebuildMarked();
}

void UiSystem::addCanvas(Canvas& canvas) {
  addHandle(canvases_, canvas);
}

void UiSystem::removeCanvas(Canvas& canvas) {
  removeHandle(canvases_, canvas);
}

void UiSystem::addEventSystem(EventSystem& system) {
  addHandle(eventSystems_, system);
}

void UiSystem::removeEventSystem(EventSystem& system) {
  removeHandle(eventSystems_, system);
}

// Skips handles whose target is gone and returns the earliest one still alive, or null when none
// is left.
EventSystem* UiSystem::eventSystem() const {
  for (const auto& h : eventSystems_) {
    if (EventSystem* s = h.get()) return s;
  }
  return nullptr;
}

void UiSystem::placeRootCanvases() {
  // Placement can run hooks (size changes) that enable or disable canvases.
  placing_ = canvases_;
  // Each handle is resolved only when its turn comes, since placing an earlier canvas may have
  // destroyed or disabled a later one. World canvases and nested canvases keep the pose they have.
  for (const auto& h : placing_) {
    Canvas* c = h.get();
    if (!c || !c->isActiveAndEnabled() || c->renderMode() == RenderMode::World || !c->isRootCanvas())
      continue;
    placeRootCanvas(*c);
  }
  placing_.clear();
}

// Gives the canvas a size in its own units and a scale that makes it fill the view. On a 1920x1080
// screen with a scale factor of 1.5 the size becomes 1280x720, and without a camera the world
// scale of 1.5 stretches that back to 1920x1080. Values are written only when they differ, so a
// canvas that already fits is left untouched.
void UiSystem::placeRootCanvas(Canvas& canvas) {
  float sw = static_cast<float>(Screen::width());
  float sh = static_cast<float>(Screen::height());
  const CanvasScaler* scaler = canvas.getComponent<CanvasScaler>();
  float s = scaler && scaler->enabled() ? scaler->scaleFor(sw, sh) : 1.f;
  // The negated comparison also catches NaN, and the second test catches infinity. Either would
  // spoil the divisions below, so the factor falls back to 1.
  if (!(s > 0.f) || !std::isfinite(s)) s = 1.f;
  canvas.scaleFactor_ = s;
  // Resizing can run hooks that destroy the canvas, so the handle is checked after each resize
  // before rt is used again.
  Handle<Canvas> alive(&canvas);
  RectTransform& rt = canvas.rectTransform();
  Vector2 size(sw / s, sh / s);
  if (rt.pivot() != Vector2(0.5f, 0.5f)) rt.setPivot({0.5f, 0.5f});
  if (rt.size().x != size.x) rt.setSizeWithCurrentAnchors(RectAxis::Horizontal, size.x);
  if (!alive) return;
  if (rt.size().y != size.y) rt.setSizeWithCurrentAnchors(RectAxis::Vertical, size.y);
  if (!alive) return;

  // Without a camera the canvas is centred on the screen in pixel coordinates, unrotated, with one
  // world unit per pixel.
  const Camera* camera = canvas.renderMode() == RenderMode::Camera ? canvas.worldCamera() : nullptr;
  Vector3 position(sw * 0.5f, sh * 0.5f, 0.f);
  Quaternion rotation = Quaternion::identity();
  float worldScale = s;
  if (camera) {
    const Transform& eye = camera->transform();
    position = eye.position() + eye.forward() * canvas.planeDistance();
    rotation = eye.rotation();
    // Half the height the camera sees at the canvas plane. With a 60 degree field of view and a
    // plane distance of 100 this is about 57.7, so a canvas 1080 units high gets a world scale of
    // about 0.107.
    float halfHeight = camera->orthographic
                           ? camera->orthographicSize
                           : canvas.planeDistance() * math::tan(camera->fieldOfView * 0.5f * math::Deg2Rad);
    worldScale = 2.f * halfHeight / size.y;
  }
  Vector3 parentScale = rt.parent() ? rt.parent()->lossyScale() : Vector3::one();
  // Divides out the parent's scale so that the canvas ends up at worldScale: 1.5 under a parent
  // scaled by 2 gives a local 0.75. An axis the parent has flattened to zero takes worldScale
  // undivided, which avoids a division by zero.
  auto perAxis = [&](float p) { return p != 0.f ? worldScale / p : worldScale; };
  Vector3 localScale(perAxis(parentScale.x), perAxis(parentScale.y), perAxis(parentScale.z));
  if (rt.localScale() != localScale) rt.setLocalScale(localScale);
  if (!(rt.rotation() == rotation)) rt.setRotation(rotation);
  if (rt.position() != position) rt.setPosition(position);
}

// The refresh has to come first, because a graphic's stored depth counts only if it was stamped by
// the current walk. An older stamp means this walk did not reach the graphic as something to draw.
int UiSystem::depthOf(const Graphic& graphic) {
  walk_.refresh(version());
  return graphic.depthStamp_ == walk_.stamp() ? graphic.depth_ : -1;
}

int UiSystem::sortingLayerValue(std::string_view name) {
  if (!sortingLayersRead_) {
    // Set before the load so that a missing asset is not looked up again on each call.
    sortingLayersRead_ = true;
    if (auto asset = Assets::load<TextAsset>("SortingLayers")) {
      // Entries that are not names are left out.
      JsonProblems problems;
      // Parsing with exceptions turned off yields a discarded value for malformed text instead of
      // throwing. If no names result, the fallback below supplies one layer.
      readJson(Json::parse(asset->text(), nullptr, false), sortingLayers_, problems);
    }
    if (sortingLayers_.empty()) sortingLayers_.push_back("Default");
  }
  // The position in the list is the value, so with ["Default", "Popup"] the name "Popup" gives 1,
  // while an unlisted name sorts together with the first layer.
  for (size_t i = 0; i < sortingLayers_.size(); ++i) {
    if (sortingLayers_[i] == name) return static_cast<int>(i);
  }
  return 0;
}

void UiSystem::raycastAll(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  results.clear();
  walk_.refresh(version());
  // A new stamp outdates the rays and clip results cached by the previous raycast without clearing
  // them. It is raised before testing because fresh nodes carry stamp 0.
  ++rayStamp_;
  testGraphics(screenPoint, results);
  // Layer outweighs order and order outweighs depth, so a hit on layer 1 with depth 2 comes before
  // one on layer 0 with depth 50. Depths are counted per sorting canvas and can tie between
  // canvases. The index settles such ties, since std::sort does not keep equal elements in order.
  std::sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    if (a.depth != b.depth) return a.depth > b.depth;
    return a.index < b.index;
  });
}

// Runs each graphic through its raycaster, rectangle, clips and groups, leaving its own shape test
// to the end. Hits are appended in walk order, and raycastAll sorts them afterwards. The walk must
// be fresh and rayStamp_ already raised.
void UiSystem::testGraphics(Vector2 screenPoint, std::vector<RaycastResult>& results) {
  for (const CanvasWalk::GraphicNode& node : walk_.graphics) {
    CanvasWalk::CanvasNode& canvas = walk_.canvases[static_cast<size_t>(node.canvas)];
    if (!canvas.raycaster || !canvas.raycaster->enabled()) continue;
    const Graphic& graphic = *node.graphic;
    if (!graphic.raycastTarget()) continue;
    // The ray is worked out once per canvas and raycast, then shared by the graphics on that
    // canvas.
    if (canvas.rayStamp != rayStamp_) {
      canvas.rayStamp = rayStamp_;
      canvas.ray = ui::screenRay(canvas.canvas->eventCamera(), screenPoint);
    }
    Vector2 local;
    const RectTransform& rt = graphic.rectTransform();
    if (!ui::rayToLocalPoint(rt, canvas.ray, local) || !rt.rect().contains(local)) continue;
    bool clipped = false;
    // Climbs from the innermost clip outwards and stops at the first one that misses the point.
    // Each clip keeps its answer for this raycast, so graphics under the same mask do not repeat
    // the test.
    for (int k = node.clip; k >= 0 && !clipped; k = walk_.clips[static_cast<size_t>(k)].parent) {
      CanvasWalk::ClipNode& clip = walk_.clips[static_cast<size_t>(k)];
      if (clip.stamp != rayStamp_) {
        clip.stamp = rayStamp_;
        Vector2 inClip;
        clip.inside =
            ui::rayToLocalPoint(*clip.rect, canvas.ray, inClip) && clip.rect->rect().contains(inClip);
      }
      clipped = !clip.inside;
    }
    if (clipped) continue;
    bool blocked = false;
    // Goes from the inner group outwards. A group's own setting is read before its
    // ignoreParentGroups, so a blocking group that ignores its parents can still be hit beneath a
    // parent that lets rays through.
    for (int k = node.group; k >= 0; k = walk_.groups[static_cast<size_t>(k)].parent) {
      const CanvasGroup& group = *walk_.groups[static_cast<size_t>(k)].group;
      if (!group.blocksRaycasts()) {
        blocked = true;
        break;
      }
      if (group.ignoreParentGroups()) break;
    }
    if (blocked || !graphic.hitsLocalPoint(local)) continue;
    // Layer and order come from the canvas that governs sorting, the same one whose counter
    // numbered the depth, so the three values can be compared together.
    const Canvas& sorting = *walk_.canvases[static_cast<size_t>(canvas.sorting)].canvas;
    RaycastResult hit;
    hit.object = Handle<SceneObject>(&graphic.sceneObject());
    hit.module = Handle<UiRaycaster>(canvas.raycaster);
    hit.depth = graphic.depth_;
    hit.layer = sortingLayerValue(sorting.sortingLayerName());
    hit.order = sorting.sortingOrder();
    hit.index = static_cast<int>(results.size());
    hit.screenPosition = screenPoint;
    results.push_back(hit);
  }
}

// Finds the record for this pointer or adds an empty one. The reference holds only until another
// pointer id is added, because a growing vector may move its entries.
UiSystem::PointerTrace& UiSystem::trace(int pointerId) {
  for (auto& t : traces_)
    if (t.pointerId == pointerId) return t;
  traces_.push_back({});
  traces_.back().pointerId = pointerId;
  return traces_.back();
}

const UiSystem::PointerTrace* UiSystem::findTrace(int pointerId) const {
  for (const auto& t : traces_)
    if (t.pointerId == pointerId) return &t;
  return nullptr;
}

// Prepends each ancestor's name while climbing, so C under B under A gives "A/B/C".
std::string scenePath(const SceneObject& object) {
  std::string path = object.name();
  for (const Transform* t = object.transform().parent(); t; t = t->parent())
    path = t->sceneObject().name() + "/" + path;
  return path;
}

// Parents without a rect transform are passed over, since layout works on rects.
void UiSystem::childrenChanged(Transform& parent) {
  if (parent.isRect()) layout_->mark(*parent.sceneObject().rectTransform());
}

}  // namespace engine
