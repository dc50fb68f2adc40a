// Lays every screen template (under Prefabs/UI and UI) out in the canvas the game opens screens in, in
// every language of the language table and on two screens (1080 x 1920, and 1080 x 2340 with a 100-pixel
// notch at the top), and reports what a player would meet: a text whose lines pass its box as the renderer
// lays them out, two texts drawn over each other, a text or a button's centre outside the safe area, a
// button whose centre reaches something else, and a button a finger cannot hit (under 80 x 80 design
// pixels). Only the UI's own parts run (widgets, localised texts, layout and safe-area fitters); a
// screen's code does not, so the template is seen as it stands.
//
//     screen_check <assets folder>
//
// Prints one line per finding, "template: object path: languages, screen: problem"; exit 1 if any, 2 when
// the canvas, the language table or the fonts cannot be loaded.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/RegisterAll.h"
#include "data/tables/TableSource.h"
#include "engine/app/Screen.h"
#include "engine/asset/Assets.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Log.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/TextLayout.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/testing/EngineHarness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/RectUtility.h"
#include "engine/ui/Text.h"
#include "ui/Language.h"
#include "ui/LanguageCtrl.h"

namespace {

namespace fs = std::filesystem;
using engine::Rect;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

constexpr std::string_view kStage = "UI/UICanvas";
constexpr std::string_view kStageContent = "UIContent";
constexpr const char* kScreenFolders[] = {"Prefabs/UI", "UI"};
constexpr float kMinTap = 80.f;  // design pixels, each way
constexpr float kTolerance = 0.5f;

struct ScreenSize {
  const char* name;
  int width;
  int height;
  std::optional<Rect> safeArea;  // screen pixels, origin bottom-left
};

const ScreenSize kSizes[] = {
    {"1080x1920", 1080, 1920, std::nullopt},
    {"1080x2340 notch", 1080, 2340, Rect(0.f, 0.f, 1080.f, 2240.f)},
};

// The ten columns of the table, and Thai for its font; Swedish, Danish, Arabic and Russian read English
// in the general font, as English does.
std::vector<Language> checkedLanguages() {
  std::vector<Language> out(std::begin(PlayerLanguage::kByIndex), std::end(PlayerLanguage::kByIndex));
  out.push_back(Language::Thai);
  return out;
}

std::vector<std::string> screenTemplates(const fs::path& root) {
  std::vector<std::string> out;
  const std::string suffix = ".template.json";
  for (const char* folder : kScreenFolders) {
    if (!fs::is_directory(root / folder)) continue;
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string rel = fs::relative(entry.path(), root).generic_string();
      if (entry.is_regular_file() && rel.ends_with(suffix))
        out.push_back(rel.substr(0, rel.size() - suffix.size()));
    }
  }
  std::sort(out.begin(), out.end());
  std::erase(out, std::string(kStage));  // the stage itself, never opened over itself
  return out;
}

// ---------------------------------------------------------------- the template as it stands

// The parts of a screen that make what is drawn and what a touch reaches: the canvas UI and its
// widgets, layout sources and controllers, the localised text's id and the safe-area fitter.
bool drawsOrLaysOut(std::string_view type) {
  if (type == "TextInfo" || type == "ViewAdapter") return true;
  const engine::ComponentType* entry = engine::ComponentRegistry::shared().find(type);
  if (!entry || !entry->make) return false;
  const std::unique_ptr<engine::Component> probe = entry->make();
  return dynamic_cast<engine::UiBehaviour*>(probe.get()) ||
         dynamic_cast<engine::LayoutSource*>(probe.get()) ||
         dynamic_cast<engine::LayoutController*>(probe.get());
}

void keepUiParts(nlohmann::json& node) {
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    nlohmann::json kept = nlohmann::json::array();
    for (auto& c : *it)
      if (c.is_object() && c.contains("type") && c["type"].is_string() &&
          drawsOrLaysOut(c["type"].get<std::string>()))
        kept.push_back(c);
    *it = std::move(kept);
  }
  if (auto it = node.find("children"); it != node.end() && it->is_array())
    for (auto& child : *it) keepUiParts(child);
}

std::shared_ptr<engine::Template> uiPartsOf(std::string_view path) {
  auto loaded = engine::Assets::load<engine::Template>(path);
  if (!loaded) return nullptr;
  nlohmann::json root = engine::expandTemplate(*loaded);
  keepUiParts(root);
  return std::make_shared<engine::Template>(nlohmann::json{{"format", 1}, {"root", root}}, loaded->name());
}

// ---------------------------------------------------------------- geometry on the screen

struct OnScreen {
  const engine::Canvas* canvas;

  Vector2 point(const engine::Transform& t, Vector2 local) const {
    return engine::ui::worldToScreenPoint(canvas->eventCamera(),
                                          t.transformPoint(Vector3(local.x, local.y, 0.f)));
  }
  // The screen rectangle a local rectangle covers (its bounds, should it be turned).
  Rect rect(const engine::Transform& t, const Rect& local) const {
    const Vector2 corners[] = {point(t, {local.xMin(), local.yMin()}), point(t, {local.xMax(), local.yMin()}),
                               point(t, {local.xMin(), local.yMax()}),
                               point(t, {local.xMax(), local.yMax()})};
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vector2& c : corners) {
      x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
    }
    return Rect::minMaxRect(x0, y0, x1, y1);
  }
  // Screen pixels per local unit, as the renderer sizes glyphs.
  float pixelsPerUnit(const engine::Transform& t) const {
    const Vector2 a = point(t, {0.f, 0.f}), b = point(t, {0.f, 1.f});
    return std::hypot(b.x - a.x, b.y - a.y);
  }
  float designPixels(float screenPixels) const { return screenPixels / canvas->rootCanvas()->scaleFactor(); }
};

bool inside(const Rect& outer, const Rect& r) {
  return r.xMin() >= outer.xMin() - kTolerance && r.xMax() <= outer.xMax() + kTolerance &&
         r.yMin() >= outer.yMin() - kTolerance && r.yMax() <= outer.yMax() + kTolerance;
}

bool insidePoint(const Rect& outer, Vector2 p) {
  return p.x >= outer.xMin() && p.x <= outer.xMax() && p.y >= outer.yMin() && p.y <= outer.yMax();
}

bool overlap(const Rect& a, const Rect& b) {
  const float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
  const float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
  return w > kTolerance && h > kTolerance;
}

// From the screen's root ("MessageBox/Panel/Message"); an object outside the screen by its whole path.
std::string pathOf(const SceneObject& object, const engine::Transform& root) {
  std::string path = object.name();
  for (const engine::Transform* t = &object.transform(); t != &root && t->parent();) {
    t = t->parent();
    path = t->sceneObject().name() + "/" + path;
  }
  return path;
}

// ---------------------------------------------------------------- one screen in one language

struct Finding {
  std::string templatePath;
  std::string objectPath;
  std::string size;
  std::string problem;
  std::string language;
};

struct Context {
  std::string templatePath;
  std::string language;
  std::string size;
  const engine::Transform* root;
  OnScreen screen;
  Rect safe;
  engine::render::GlyphCache* glyphs;
  std::vector<Finding>* findings;

  void report(const SceneObject& object, const std::string& problem) const {
    findings->push_back({templatePath, pathOf(object, *root), size, problem, language});
  }
};

// One line per problem, naming the languages it shows in ("every language" when it shows in all).
std::vector<std::string> findingLines(const std::vector<Finding>& findings) {
  struct Grouped {
    const Finding* first;
    std::vector<std::string> languages;
  };
  std::vector<Grouped> grouped;
  for (const Finding& f : findings) {
    auto same = std::find_if(grouped.begin(), grouped.end(), [&](const Grouped& g) {
      return g.first->templatePath == f.templatePath && g.first->objectPath == f.objectPath &&
             g.first->size == f.size && g.first->problem == f.problem;
    });
    if (same == grouped.end())
      grouped.push_back({&f, {f.language}});
    else
      same->languages.push_back(f.language);
  }
  std::vector<std::string> lines;
  for (const Grouped& g : grouped) {
    std::string languages;
    if (g.languages.size() == checkedLanguages().size()) {
      languages = "every language";
    } else {
      for (const std::string& l : g.languages) languages += (languages.empty() ? "" : " ") + l;
    }
    lines.push_back(g.first->templatePath + ": " + g.first->objectPath + ": " + languages + ", " +
                    g.first->size + ": " + g.first->problem);
  }
  return lines;
}

struct DrawnText {
  const engine::Text* text;
  std::vector<Rect> lines;  // screen pixels
};

std::string format(float value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(value));
  return buffer;
}

std::optional<engine::render::TextRun> runOf(const engine::Text& text) {
  std::vector<engine::render::DrawItem> items;
  text.collect(items, engine::render::ViewContext{});
  if (items.empty() || !items.front().text) return std::nullopt;
  return items.front().text;
}

std::optional<DrawnText> checkText(const engine::Text& text, const Context& ctx) {
  const std::optional<engine::render::TextRun> run = runOf(text);
  if (!run) return std::nullopt;
  const engine::Transform& t = text.transform();
  const engine::render::TextLines laid =
      engine::render::layoutLines(*run, ctx.screen.pixelsPerUnit(t), *ctx.glyphs);
  if (laid.lines.empty()) return std::nullopt;
  float widest = 0.f;
  for (const Rect& line : laid.lines) widest = std::max(widest, line.width);
  const float height = laid.lineHeight * static_cast<float>(laid.lines.size());
  const Rect& box = run->box;
  if (widest > box.width + kTolerance || height > box.height + kTolerance)
    ctx.report(text.sceneObject(), "the text passes its box: " + std::to_string(laid.lines.size()) +
                                       " line(s), " + format(widest) + " x " + format(height) + " in " +
                                       format(box.width) + " x " + format(box.height));
  DrawnText drawn{&text, {}};
  for (const Rect& line : laid.lines) drawn.lines.push_back(ctx.screen.rect(t, line));
  for (const Rect& line : drawn.lines) {
    if (!inside(ctx.safe, line)) {
      ctx.report(text.sceneObject(), "the text lies outside the safe area");
      break;
    }
  }
  return drawn;
}

void checkOverlaps(const std::vector<DrawnText>& texts, const Context& ctx) {
  for (size_t i = 0; i < texts.size(); ++i) {
    for (size_t j = i + 1; j < texts.size(); ++j) {
      const bool meet = std::any_of(texts[i].lines.begin(), texts[i].lines.end(), [&](const Rect& a) {
        return std::any_of(texts[j].lines.begin(), texts[j].lines.end(),
                           [&](const Rect& b) { return overlap(a, b); });
      });
      if (meet)
        ctx.report(texts[i].text->sceneObject(),
                   "the text overlaps " + pathOf(texts[j].text->sceneObject(), *ctx.root));
    }
  }
}

// The top graphic under the point; null when none.
SceneObject* topHitAt(Vector2 point) {
  engine::EventSystem* system = engine::EventSystem::current();
  if (!system) return nullptr;
  engine::PointerEventData data(system);
  data.position = point;
  std::vector<engine::RaycastResult> hits;
  system->raycastAll(data, hits);
  return hits.empty() ? nullptr : hits.front().gameObject();
}

// What a touch can hit to reach the button: its raycast graphics whose clicks go to it, in screen pixels.
std::optional<Rect> hitArea(const engine::Button& button, const Context& ctx) {
  std::optional<Rect> area;
  for (engine::Graphic* g : button.sceneObject().getComponentsInChildren<engine::Graphic>()) {
    if (!g->isActiveAndEnabled() || !g->raycastTarget()) continue;
    if (engine::events::getEventHandler<engine::PointerClickHandler>(&g->sceneObject()) !=
        &button.sceneObject())
      continue;
    const Rect r = ctx.screen.rect(g->transform(), g->rectTransform().rect());
    area = area ? Rect::minMaxRect(std::min(area->xMin(), r.xMin()), std::min(area->yMin(), r.yMin()),
                                   std::max(area->xMax(), r.xMax()), std::max(area->yMax(), r.yMax()))
                : r;
  }
  return area;
}

void checkButton(const engine::Button& button, const Context& ctx) {
  const SceneObject& object = button.sceneObject();
  const Vector2 centre = ctx.screen.point(button.transform(), button.rectTransform().rect().center());
  if (!insidePoint(ctx.safe, centre)) ctx.report(object, "the button's centre lies outside the safe area");
  SceneObject* hit = topHitAt(centre);
  if (!hit)
    ctx.report(object, "the button's centre reaches nothing");
  else if (engine::events::getEventHandler<engine::PointerClickHandler>(hit) != &object)
    ctx.report(object, "the button's centre reaches " + pathOf(*hit, *ctx.root) + " instead");
  const std::optional<Rect> area = hitArea(button, ctx);
  if (!area) {
    ctx.report(object, "the button has nothing a touch can hit");
    return;
  }
  const float w = ctx.screen.designPixels(area->width), h = ctx.screen.designPixels(area->height);
  if (w < kMinTap - kTolerance || h < kMinTap - kTolerance)
    ctx.report(object, "the button's hit area is " + format(w) + " x " + format(h) + ", under " +
                           format(kMinTap) + " x " + format(kMinTap));
}

void checkScreen(const SceneObject& instance, Context ctx) {
  ctx.root = &instance.transform();
  std::vector<DrawnText> texts;
  for (engine::Text* text : instance.getComponentsInChildren<engine::Text>())
    if (text->isActiveAndEnabled())
      if (auto drawn = checkText(*text, ctx)) texts.push_back(std::move(*drawn));
  checkOverlaps(texts, ctx);
  for (engine::Button* button : instance.getComponentsInChildren<engine::Button>())
    if (button->isActiveAndEnabled() && button->isInteractable()) checkButton(*button, ctx);
}

// ---------------------------------------------------------------- the stage

struct Stage {
  engine::Transform* content = nullptr;
  const engine::Canvas* canvas = nullptr;
};

std::optional<Stage> buildStage() {
  SceneObject* events = SceneObject::create("EventSystem", nullptr, true);
  events->addComponent<engine::EventSystem>();
  const auto canvasTemplate = uiPartsOf(kStage);
  if (!canvasTemplate) return std::nullopt;
  SceneObject* canvas = engine::instantiate(*canvasTemplate);
  engine::Transform* content = canvas->transform().find(kStageContent);
  const engine::Canvas* component = canvas->getComponent<engine::Canvas>();
  if (!content || !component) return std::nullopt;
  return Stage{content, component};
}

bool checkAtSize(const fs::path& root, const ScreenSize& size, std::vector<Finding>& findings) {
  engine::testing::HarnessOptions options;
  options.assetsRoot = root.string();
  options.screenWidth = size.width;
  options.screenHeight = size.height;
  engine::testing::EngineHarness harness(options);
  harness.engine().setScreen(size.width, size.height, size.safeArea);
  RegisterGameComponents();
  TableSource::Set(TableSource::Folder(root));
  LanguageCtrl* languages = LanguageCtrl::Instance();
  try {
    languages->Init();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "screen check: the language table does not load: %s\n", e.what());
    return false;
  }
  const std::optional<Stage> stage = buildStage();
  if (!stage) {
    std::fprintf(stderr, "screen check: no canvas to open screens in (%s with a %s)\n",
                 std::string(kStage).c_str(), std::string(kStageContent).c_str());
    return false;
  }
  engine::render::GlyphCache glyphs;
  if (!glyphs.available()) {
    // Without glyphs no text has lines, and every text would pass unseen.
    std::fprintf(stderr, "screen check: no font files, so no text can be laid out (scripts/setup.sh)\n");
    return false;
  }
  for (const std::string& path : screenTemplates(root)) {
    const auto screen = uiPartsOf(path);
    if (!screen) continue;  // template_check names it
    SceneObject* instance = engine::instantiate(*screen, stage->content);
    for (Language language : checkedLanguages()) {
      languages->SetLanguage(language);
      harness.step();
      Context ctx{path,
                  std::string(engine::enumToString(language)),
                  size.name,
                  nullptr,
                  OnScreen{stage->canvas},
                  engine::Screen::safeArea(),
                  &glyphs,
                  &findings};
      checkScreen(*instance, ctx);
    }
    engine::Object::destroy(instance);
    harness.step();
  }
  TableSource::ResetToDefault();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: screen_check <assets folder>\n");
    return 2;
  }
  engine::Log::setConsoleOutput(false);
  std::vector<Finding> findings;
  for (const ScreenSize& size : kSizes)
    if (!checkAtSize(argv[1], size, findings)) return 2;
  const std::vector<std::string> lines = findingLines(findings);
  for (const std::string& line : lines) std::printf("%s\n", line.c_str());
  if (!lines.empty()) std::printf("%zu screen finding(s)\n", lines.size());
  return lines.empty() ? 0 : 1;
}
