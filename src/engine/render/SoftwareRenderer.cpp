/*
 * Walks the scene tree into flat lists of cameras, world drawables and canvas graphics, then draws
 * them in passes: one per camera in depth order, then one for overlay canvases. A pass collects
 * draw items, sorts them by key, turns text into glyph quads, places the quads and rasterizes them
 * in parallel bands. Clears are only queued, and the next rasterize carries them out ahead of its
 * quads, so a clear has to be queued before the draw it belongs to. A capture through a single
 * camera takes the same path without the overlay.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/core/WorkerPool.h"
#include "engine/render/Camera.h"
#include "engine/render/RendererBase.h"
#include "engine/render/TextLayout.h"
#include "engine/render/WorldDrawable.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/SceneTree.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectClip.h"
#include "engine/ui/UiSystem.h"

namespace engine::render {

namespace {

// Rows per band: thin enough that a band's pixels stay in a core's cache between its clear and its
// quads, and that threads taking the next free band share a frame evenly however its sprites cluster;
// thick enough that handing out bands costs little.
constexpr int kBandRows = 32;

// Without a running engine each name gives 0, so layers then don't affect the order.
int layerValue(std::string_view name) {
  Engine* engine = Engine::current();
  return engine ? engine->ui().sortingLayerValue(name) : 0;
}

// What the walk finds: cameras, world drawables and canvas graphics with their canvas, alpha and clips.
struct SceneContents {
  struct WorldItem {
    const Component* component;
    const Drawable* drawable;
    std::string layerName;
    int order;
  };
  // The root decides the render mode and camera; the sorting canvas gives layer and order.
  // sortingIndex is the sorting canvas's own entry, whose depth counter its graphics share.
  struct CanvasInfo {
    const Canvas* root;
    const Canvas* sorting;
    int sortingIndex;
  };
  // Clips form chains through parent indices into the same list; -1 ends a chain.
  struct ClipInfo {
    const RectTransform* rect;
    int parent;
  };
  struct UiItem {
    const Graphic* graphic;
    int canvas;
    int clip;
    float alpha;
    int depth;
  };
  std::vector<const Camera*> cameras;
  std::vector<WorldItem> world;
  std::vector<CanvasInfo> canvases;
  std::vector<ClipInfo> clips;
  std::vector<UiItem> ui;
  std::vector<int> nextDepth;  // per sorting canvas

  // Depth first, parents before children. Canvas, clip and alpha are passed by value, so what an
  // object changes reaches its own subtree but not its siblings. An inactive object hides its
  // whole subtree.
  void visit(const Transform& t, int canvas, int clip, float alpha) {
    const SceneObject& o = t.sceneObject();
    if (!o.activeSelf()) return;
    const Graphic* graphic = nullptr;
    bool hideGraphic = false;
    for (int i = 0; i < o.componentCount(); ++i) {
      Component* c = o.componentAt(i);
      if (auto* cam = dynamic_cast<const Camera*>(c)) {
        if (cam->enabled()) cameras.push_back(cam);
      } else if (auto* r = dynamic_cast<const RendererBase*>(c)) {
        if (auto* d = dynamic_cast<const Drawable*>(c); d && r->enabled())
          world.push_back({r, d, r->sortingLayerName(), r->sortingOrder()});
      } else if (auto* w = dynamic_cast<const WorldDrawable*>(c)) {
        if (w->drawsNow()) world.push_back({c, w, w->drawLayerName(), w->drawOrder()});
      } else if (auto* behaviour = dynamic_cast<const UiBehaviour*>(c); behaviour && behaviour->enabled()) {
        if (auto* cv = dynamic_cast<const Canvas*>(behaviour)) {
          const bool root = canvas < 0;
          const int self = static_cast<int>(canvases.size());
          // Root A at index 0 stores {A, A, 0}. A plain canvas nested in it copies that entry, so
          // its graphics go on counting in slot 0; a nested B at index 2 that overrides sorting
          // stores {A, B, 2} and counts from zero in slot 2.
          if (root || cv->overrideSorting())
            canvases.push_back({root ? cv : canvases[canvas].root, cv, self});
          else
            canvases.push_back(canvases[canvas]);
          nextDepth.push_back(0);
          canvas = self;
        } else if (auto* g = dynamic_cast<const Graphic*>(behaviour)) {
          graphic = g;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(behaviour)) {
          // Groups multiply down the tree: 0.5 inside 0.5 gives 0.25, but 0.5 if the inner one
          // ignores its parents.
          alpha = group->ignoreParentGroups() ? group->alpha() : alpha * group->alpha();
        } else if (auto* mask = dynamic_cast<const Mask*>(behaviour)) {
          hideGraphic = !mask->showMaskGraphic();
          clips.push_back({&behaviour->rectTransform(), clip});
          clip = static_cast<int>(clips.size()) - 1;
        } else if (dynamic_cast<const RectClip*>(behaviour)) {
          clips.push_back({&behaviour->rectTransform(), clip});
          clip = static_cast<int>(clips.size()) - 1;
        }
      }
    }
    // Handled after the loop so that a canvas, group or mask on the same object applies to the
    // graphic whatever the component order. Hidden and fully transparent graphics still use up a
    // depth, so showing one doesn't renumber the rest.
    if (graphic && canvas >= 0) {
      const int depth = nextDepth[canvases[canvas].sortingIndex]++;
      if (!hideGraphic && alpha > 0.f) ui.push_back({graphic, canvas, clip, alpha, depth});
    }
    for (const Transform* child : t.children()) visit(*child, canvas, clip, alpha);
  }
};

// How world (or canvas pixel) points reach the frame.
struct View {
  const Camera* camera = nullptr;  // null: points are screen pixels already
  Rect screen;                     // the screen area the frame shows
  int frameWidth = 0;
  int frameHeight = 0;

  // Scales the screen area to the frame and flips y. With a 200-high screen area on a 100-high
  // frame, y = 50 lands at 100 - 50 * 100 / 200 = 75. The screen area must not have zero width or
  // height.
  Vector2 toFrame(Vector3 world) const {
    const Vector3 s = camera ? camera->worldToScreenPoint(world) : world;
    const float fx = (s.x - screen.x) * static_cast<float>(frameWidth) / screen.width;
    const float fy =
        static_cast<float>(frameHeight) - (s.y - screen.y) * static_cast<float>(frameHeight) / screen.height;
    return {fx, fy};
  }
  // Built from where the local origin and the two unit points land, so foreshortening inside a
  // quad would not be reproduced.
  Affine2 affine(const Matrix4x4& m) const {
    Affine2 a;
    a.origin = toFrame(m.multiplyPoint3x4(Vector3(0.f, 0.f, 0.f)));
    a.ex = toFrame(m.multiplyPoint3x4(Vector3(1.f, 0.f, 0.f))) - a.origin;
    a.ey = toFrame(m.multiplyPoint3x4(Vector3(0.f, 1.f, 0.f))) - a.origin;
    return a;
  }
  // A screen-pixel rectangle (origin bottom-left) as frame pixels.
  RectInt frameRect(Rect r) const {
    // Edges are rounded, not sizes, so rectangles that share an edge meet without a gap or
    // overlap. At scale 1 in a 100-high frame, y from 10 to 30 becomes rows 70 to 89.
    const float kx = static_cast<float>(frameWidth) / screen.width;
    const float ky = static_cast<float>(frameHeight) / screen.height;
    const int x0 = static_cast<int>(std::lround((r.xMin() - screen.x) * kx));
    const int x1 = static_cast<int>(std::lround((r.xMax() - screen.x) * kx));
    const int y0 = frameHeight - static_cast<int>(std::lround((r.yMax() - screen.y) * ky));
    const int y1 = frameHeight - static_cast<int>(std::lround((r.yMin() - screen.y) * ky));
    return RectInt(x0, y0, x1 - x0, y1 - y0);
  }
  // The screen-pixel bounds of a rect transform's rectangle.
  Rect screenBounds(const RectTransform& rt) const {
    // The first corner seeds the limits, since starting from zero would stretch the box to the
    // screen's origin. A rotated rectangle gets its enclosing upright box.
    float x0 = 0.f, y0 = 0.f, x1 = 0.f, y1 = 0.f;
    bool first = true;
    for (const Vector3& corner : rt.getWorldCorners()) {
      const Vector3 s = camera ? camera->worldToScreenPoint(corner) : corner;
      x0 = first ? s.x : std::min(x0, s.x), x1 = first ? s.x : std::max(x1, s.x);
      y0 = first ? s.y : std::min(y0, s.y), y1 = first ? s.y : std::max(y1, s.y);
      first = false;
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
  }
};

// Areas that don't meet give a zero width or height, never a negative one, which callers test for.
RectInt intersect(RectInt a, RectInt b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  return RectInt(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
}

// Intersects the clip with all its ancestors; no value means unclipped. It depends on the view, so
// each pass works it out again.
std::optional<Rect> clipOf(const SceneContents& scene, int clip, const View& view) {
  std::optional<Rect> out;
  for (int c = clip; c >= 0; c = scene.clips[c].parent) {
    const Rect r = view.screenBounds(*scene.clips[c].rect);
    out = out ? Rect::minMaxRect(std::max(out->xMin(), r.xMin()), std::max(out->yMin(), r.yMin()),
                                 std::min(out->xMax(), r.xMax()), std::min(out->yMax(), r.yMax()))
              : r;
  }
  return out;
}

// Depth along the camera's view: z in the camera's local space.
float distanceFrom(const Camera* camera, Vector3 world) {
  return camera ? camera->transform().inverseTransformPoint(world).z : 0.f;
}

void fillRows(Frame& frame, const SoftwareRenderer::Fill& fill, int y0, int y1) {
  const RectInt& area = fill.area;
  // Keeps to the band's rows: an area over rows 10 to 49 in a band over 32 to 63 fills 32 to 49.
  const int from = std::max(area.y, y0), to = std::min(area.y + area.height, y1);
  if (from >= to || area.width <= 0) return;
  if (area.x == 0 && area.width == frame.width) {  // whole rows: one run
    fillPixels(&frame.at(0, from), static_cast<size_t>(to - from) * static_cast<size_t>(frame.width),
               fill.color);
    return;
  }
  for (int y = from; y < to; ++y)
    fillPixels(&frame.at(area.x, y), static_cast<size_t>(area.width), fill.color);
}

// Past its layer's cull distance, measured from the camera's position or along its view.
bool beyondLayerDistance(const Camera& camera, int layer, Vector3 world, float alongView) {
  const float limit = camera.layerCullDistances[static_cast<size_t>(layer & 31)];
  // Written as a negation so that a NaN limit, like zero or less, means no culling.
  if (!(limit > 0.f)) return false;
  const float distance =
      camera.layerCullSpherical ? Vector3::distance(world, camera.transform().position()) : alongView;
  return distance > limit;
}

// The world drawables a camera sees and the canvases that render through it.
void collectThrough(const SceneContents& contents, const Camera& camera, std::vector<DrawItem>& out,
                    const View& view, uint64_t& serial) {
  const auto sees = [&](const SceneObject& o) { return (camera.cullingMask & (1 << (o.layer & 31))) != 0; };
  for (const auto& item : contents.world) {
    const SceneObject& object = item.component->sceneObject();
    if (!sees(object)) continue;
    const Vector3 at = item.component->transform().position();
    const float alongView = distanceFrom(&camera, at);
    if (beyondLayerDistance(camera, object.layer, at, alongView)) continue;
    ViewContext ctx;
    // World items carry depth 0; the serial rises with each item in the order of the walk.
    ctx.key = {layerValue(item.layerName), item.order, alongView, 0, serial++};
    item.drawable->collect(out, ctx);
  }
  for (const auto& item : contents.ui) {
    const Canvas* root = contents.canvases[item.canvas].root;
    // A world canvas is tested by its root's layer, so the layers of the graphics inside it don't
    // matter here.
    const bool through = (root->renderMode() == RenderMode::Camera && root->worldCamera() == &camera) ||
                         (root->renderMode() == RenderMode::World && sees(root->sceneObject()));
    if (!through) continue;
    const Canvas* sorting = contents.canvases[item.canvas].sorting;
    ViewContext ctx;
    // The distance is taken from the root canvas, so its graphics share one value instead of being
    // sorted by their own positions.
    ctx.key = {layerValue(sorting->sortingLayerName()), sorting->sortingOrder(),
               distanceFrom(&camera, root->transform().position()), item.depth, serial++};
    ctx.alpha = item.alpha;
    ctx.clip = clipOf(contents, item.clip, view);
    item.graphic->collect(out, ctx);
  }
}

}  // namespace

// One round of drawing: how points reach the frame, the frame pixels it may touch, and its items,
// which draw() sorts in place.
struct SoftwareRenderer::Pass {
  View view;
  RectInt area;
  std::vector<DrawItem> items;
};

void SoftwareRenderer::draw(Pass& pass, Frame& frame) {
  // Stable, so items with equal keys stay in the order they were collected.
  std::stable_sort(pass.items.begin(), pass.items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.key < b.key; });
  lastItems_ += pass.items.size();
  // Runs parallel to the items, null where there is no text. The pointers lead into layouts_, so
  // earlier results must stay in place while later text is laid out.
  std::vector<const std::vector<Quad>*> glyphQuads(pass.items.size(), nullptr);
  // Text becomes glyph quads first, on this thread: FreeType is not shared across threads.
  for (size_t i = 0; i < pass.items.size(); ++i) {
    const DrawItem& item = pass.items[i];
    if (!item.text) continue;
    const Affine2 a = pass.view.affine(item.text->world);
    // Frame pixels per local unit, measured along the local y axis: ey = (30, -40) gives 50.
    const float ppu = std::sqrt(a.ey.x * a.ey.x + a.ey.y * a.ey.y);
    glyphQuads[i] = &layouts_.quadsFor(*item.text, ppu, glyphs_);
  }
  std::vector<PlacedQuad> placed;
  for (size_t i = 0; i < pass.items.size(); ++i) {
    const DrawItem& item = pass.items[i];
    RectInt area = pass.area;
    if (item.clip) area = intersect(area, pass.view.frameRect(*item.clip));
    if (area.width <= 0 || area.height <= 0) continue;
    // A placed quad points at its source quad, so the items and glyph quads must stay unchanged
    // until rasterize returns.
    auto place = [&](const Quad& q) {
      if (auto p = placeQuad(q, pass.view.affine(q.world), area)) placed.push_back(*p);
    };
    if (item.quad) place(*item.quad);
    if (glyphQuads[i])
      for (const Quad& q : *glyphQuads[i]) place(q);
  }
  rasterize(placed, frame);
}

// A counting sort of quad indices by band. Band b owns quads[starts[b]] up to starts[b + 1];
// counts of 2, 0 and 3 give starts of 0, 2, 2, 5. A quad that spans several bands is listed in
// each.
void SoftwareRenderer::BandLists::build(const std::vector<PlacedQuad>& placed, int height, int bands) {
  starts.assign(static_cast<size_t>(bands) + 1, 0);
  auto bandOf = [&](int y) {  // the band holding row y, 0 <= y < height
    // The division is only an estimate; the loops then settle on the band whose bandStart limits
    // hold y, matching the rows drawBand uses. The 64-bit product can't overflow.
    int b = static_cast<int>(int64_t{y} * bands / height);
    while (b > 0 && bandStart(b, height, bands) > y) --b;
    while (b + 1 < bands && bandStart(b + 1, height, bands) <= y) ++b;
    return b;
  };
  auto eachBandOf = [&](const PlacedQuad& p, auto&& f) {
    const int y0 = std::max(p.y0, 0), y1 = std::min(p.y1, height);
    if (y0 >= y1) return;
    for (int b = bandOf(y0), last = bandOf(y1 - 1); b <= last; ++b) f(b);
  };
  for (const PlacedQuad& p : placed) eachBandOf(p, [&](int b) { ++starts[static_cast<size_t>(b) + 1]; });
  for (int b = 0; b < bands; ++b) starts[static_cast<size_t>(b) + 1] += starts[static_cast<size_t>(b)];
  quads.resize(starts.back());
  std::vector<uint32_t>& next = filled;
  // Write positions, one per band, kept apart so that starts stays intact for reading.
  next.assign(starts.begin(), starts.end() - 1);
  // Indices go in ascending, so each band's list keeps the drawing order that blending depends on.
  for (uint32_t i = 0; i < placed.size(); ++i)
    eachBandOf(placed[i], [&](int b) { quads[next[static_cast<size_t>(b)]++] = i; });
}

void SoftwareRenderer::rasterize(const std::vector<PlacedQuad>& placed, Frame& frame) {
  // Taken out of the queue so each clear is carried out once.
  std::vector<Fill> fills = std::move(pendingFills_);
  pendingFills_.clear();
  // Clears alone still have to run, even when nothing was placed.
  if (placed.empty() && fills.empty()) return;
  const int threads = std::max(1, threads_ > 0 ? threads_ : WorkerPool::shared().threadCount() + 1);
  // Rounds down, so 1080 rows make 33 bands; a frame under 32 rows is one band.
  const int bands = std::max(1, frame.height / kBandRows);
  // Each band walks only the quads that reach it, in drawing order.
  bandLists_.build(placed, frame.height, bands);
  // Each band clears its own rows first, while they are in this core's cache.
  auto drawBand = [&](int band) {
    const int y0 = BandLists::bandStart(band, frame.height, bands),
              y1 = BandLists::bandStart(band + 1, frame.height, bands);
    for (const Fill& f : fills) fillRows(frame, f, y0, y1);
    for (uint32_t i : bandLists_.of(band)) drawQuad(frame, placed[i], y0, y1);
  };
  // Bands cover separate rows, so threads don't write the same pixels. drawBand refers to locals
  // here, so this call must not return before the last band is done.
  WorkerPool::shared().runIndices(bands, threads, drawBand);
}

void SoftwareRenderer::clear(RectInt area, Color32 color, const Frame& frame) {
  // A clear over the whole frame makes the ones before it pointless.
  if (area.x <= 0 && area.y <= 0 && area.x + area.width >= frame.width &&
      area.y + area.height >= frame.height)
    pendingFills_.clear();
  pendingFills_.push_back({area, color});
}

void SoftwareRenderer::render(SceneTree& scene, Frame& frame) {
  lastItems_ = 0;
  const int w = Screen::width(), h = Screen::height();
  if (frame.width != w || frame.height != h) frame.resize(w, h);
  pendingFills_.clear();
  // Opaque black under everything, for the parts of the screen that no camera clears.
  clear(RectInt(0, 0, w, h), Color32(0, 0, 0, 255), frame);
  SceneContents contents;
  for (const Transform* root : scene.roots()) contents.visit(*root, -1, -1, 1.f);
  const Rect screen(0.f, 0.f, static_cast<float>(w), static_cast<float>(h));
  std::vector<const Camera*> cameras = contents.cameras;
  // Lower depth draws first and ends up underneath; equal depths keep the order of the walk.
  std::stable_sort(cameras.begin(), cameras.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  uint64_t serial = 0;
  for (const Camera* camera : cameras) {
    if (camera->targetTexture) continue;  // drawn only through captures
    Pass pass;
    pass.view = View{camera, screen, w, h};
    pass.area = intersect(pass.view.frameRect(camera->pixelRect()), RectInt(0, 0, w, h));
    if (pass.area.width <= 0 || pass.area.height <= 0) continue;
    if (camera->clearFlags == CameraClearFlags::SolidColor ||
        camera->clearFlags == CameraClearFlags::Skybox) {
      Color32 bg(camera->backgroundColor);
      // The screen stays opaque whatever the background's alpha; renderCamera keeps that alpha.
      bg.a = 255;
      clear(pass.area, bg, frame);
    }
    collectThrough(contents, *camera, pass.items, pass.view, serial);
    // Drawn before the next camera queues its clear, as that clear may cover pixels this one has
    // drawn.
    draw(pass, frame);
  }
  Pass overlay;
  overlay.view = View{nullptr, screen, w, h};
  overlay.area = RectInt(0, 0, w, h);
  for (const auto& item : contents.ui) {
    const Canvas* root = contents.canvases[item.canvas].root;
    // A camera canvas with no camera set is drawn as an overlay.
    const bool overlaid = root->renderMode() == RenderMode::Overlay ||
                          (root->renderMode() == RenderMode::Camera && root->worldCamera() == nullptr);
    if (!overlaid) continue;
    const Canvas* sorting = contents.canvases[item.canvas].sorting;
    ViewContext ctx;
    ctx.key = {layerValue(sorting->sortingLayerName()), sorting->sortingOrder(), 0.f, item.depth, serial++};
    ctx.alpha = item.alpha;
    ctx.clip = clipOf(contents, item.clip, overlay.view);
    item.graphic->collect(overlay.items, ctx);
  }
  // Runs even with no items, as the black clear may still be queued if no camera drew.
  draw(overlay, frame);
  // Only after the last draw, since the passes hold pointers into the layouts.
  layouts_.endFrame();
}

void SoftwareRenderer::renderCamera(SceneTree& scene, const Camera& camera, Frame& frame) {
  lastItems_ = 0;
  SceneContents contents;
  for (const Transform* root : scene.roots()) contents.visit(*root, -1, -1, 1.f);
  Pass pass;
  // The camera's pixel rectangle is stretched over the whole frame, whose size the caller chooses:
  // a 200 by 100 rectangle fills a 100 by 50 frame at half scale.
  pass.view = View{&camera, camera.pixelRect(), frame.width, frame.height};
  pass.area = RectInt(0, 0, frame.width, frame.height);
  pendingFills_.clear();
  // With other clear flags the frame's existing pixels stay and are drawn over.
  if (camera.clearFlags == CameraClearFlags::SolidColor || camera.clearFlags == CameraClearFlags::Skybox)
    clear(pass.area, Color32(camera.backgroundColor), frame);
  uint64_t serial = 0;
  collectThrough(contents, camera, pass.items, pass.view, serial);
  draw(pass, frame);
  layouts_.endFrame();
}

}  // namespace engine::render
