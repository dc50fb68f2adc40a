// UI templates: canvas components by name, UI events wired to methods by persistent calls, and bad
// entries that warn while the rest loads.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/TempAssets.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace quarnfell_test {
namespace {

using engine::Log;
using engine::LogLevel;
using engine::SceneObject;

// Stands in for a screen class whose methods templates name.
class TemplatePage : public engine::Behaviour {
 public:
  // Persistent calls and runtime listeners both append here, so the list shows the order in which
  // they ran.
  std::vector<std::string> calls;
  void OnOk() { calls.push_back("ok"); }
  void Count(int n) { calls.push_back("count " + std::to_string(n)); }
  void Switch(bool on) { calls.push_back(on ? "on" : "off"); }
  // Stores whole hundredths, cut and not rounded: 0.75 becomes "volume 75".
  void Volume(float v) { calls.push_back("volume " + std::to_string(static_cast<int>(v * 100))); }
  // The strings are the names a template's "method" entry must match. "Explode", used in a bad
  // case below, is not among them and so cannot be wired.
  static void Bind(engine::Binder<TemplatePage>& b) {
    b.method("OnOk", &TemplatePage::OnOk)
        .method("Count", &TemplatePage::Count)
        .method("Switch", &TemplatePage::Switch)
        .method("Volume", &TemplatePage::Volume);
  }
};

// An empty "ref" means the template's root, which carries UiTemplatePage; other refs are paths
// below the root, such as "Volume/Fill". NoSuchWidget and "bogus" are wrong on purpose and account
// for the two warnings a test counts, so another mistake in this text would break that count.
constexpr const char* kPage = R"({ "format": 1, "root": {
  "name": "Page", "layer": "UI", "rect": { "sizeDelta": [600, 900] },
  "components": [ { "type": "UiTemplatePage" }, { "type": "NoSuchWidget" } ],
  "children": [
    { "name": "OK", "rect": { "anchoredPosition": [0, 300], "sizeDelta": [200, 100] },
      "components": [
        { "type": "Image", "fields": { "color": "#FF000080" } },
        { "type": "Button", "fields": {
            "onClick": [ { "ref": "", "component": "UiTemplatePage", "method": "OnOk" },
                         { "ref": "", "component": "UiTemplatePage", "method": "Count", "arg": 3 } ],
            "bogus": 1 } } ],
      "children": [ { "name": "Label", "rect": {},
                      "components": [ { "type": "Text", "fields": { "text": "OK", "fontSize": 30 } } ] } ] },
    { "name": "Sound", "rect": { "anchoredPosition": [0, 0], "sizeDelta": [100, 100] },
      "components": [
        { "type": "Image" },
        { "type": "Toggle", "fields": { "isOn": false,
            "onValueChanged": [ { "ref": "", "component": "UiTemplatePage", "method": "Switch" } ] } } ] },
    { "name": "Volume", "rect": { "anchoredPosition": [0, -300], "sizeDelta": [400, 40] },
      "components": [
        { "type": "Image" },
        { "type": "Slider", "fields": { "value": 0.5, "fillRect": { "ref": "Volume/Fill", "component": "RectTransform" },
            "onValueChanged": [ { "ref": "", "component": "UiTemplatePage", "method": "Volume" } ] } } ],
      "children": [ { "name": "Fill", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1] } } ] } ] } })";

class UiTemplateTest : public UiFixture {
 protected:
  // The order matters: the base SetUp builds the harness from options(), which points at the asset
  // folder, so the component type is registered and the page written before it runs.
  void SetUp() override {
    // SetUp runs for each test but the registry is shared by the whole process. The static's
    // initialiser runs once, so the type is added once.
    static bool registered = [] {
      engine::ComponentRegistry::shared().add<TemplatePage, engine::Behaviour>("UiTemplatePage");
      return true;
    }();
    (void)registered;
    files.write("Prefabs/Page.template.json", kPage);
    UiFixture::SetUp();
  }
  // Called from within UiFixture::SetUp. The files member is already constructed by then, as
  // members exist before SetUp runs.
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    o.assetsRoot = files.root();
    return o;
  }
  // The path leaves out ".template.json". Returns null when the template does not load, so callers
  // assert on the result before using it. The instance hangs under the canvas, which makes its
  // path "Canvas/" plus the root's name.
  SceneObject* load(const char* path = "Prefabs/Page") {
    auto t = engine::Assets::load<engine::Template>(path);
    return t ? engine::instantiate(*t, &canvas->transform()) : nullptr;
  }
  // A derived fixture's members die before the base's, but TearDown has reset the harness by then,
  // so this outlives the engine that reads from it.
  TempAssets files;
};

TEST_F(UiTemplateTest, PersistentCallsWireWidgetsToMethods) {
  SceneObject* page = load();
  ASSERT_NE(page, nullptr);
  auto* screen = page->getComponent<TemplatePage>();
  auto* button = page->transform().find("OK")->sceneObject().getComponent<engine::Button>();
  // Added after the template's two calls were wired; the expected list has "runtime" after both.
  button->onClick.addListener([screen] { screen->calls.push_back("runtime"); });
  // The tap lands on the label, which has no click handler, so the click goes up to the button on
  // its parent.
  EXPECT_EQ(harness->tap("Canvas/Page/OK/Label").clickedPath, "Canvas/Page/OK");
  harness->tap("Canvas/Page/Sound");
  // The slider is 400 wide around x = 0, so x = 100 lies 300 from its left end, and 300 / 400 =
  // 0.75.
  auto slid = harness->tapAt(screenAt({100.f, -300.f}));
  EXPECT_EQ(slid.handlerPath, "Canvas/Page/Volume");
  auto* slider = page->transform().find("Volume")->sceneObject().getComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->value(), 0.75f);
  // The fill rect named in the template follows the value through its right anchor, which shows
  // that the reference was resolved to the Fill child.
  EXPECT_FLOAT_EQ(slider->fillRect()->anchorMax().x, 0.75f);
  // The toggle starts off, so one tap records "on". The slider goes from 0.5 to 0.75 in one change
  // and reports it once.
  EXPECT_EQ(screen->calls, (std::vector<std::string>{"ok", "count 3", "runtime", "on", "volume 75"}));
}

TEST_F(UiTemplateTest, UnknownComponentsAndFieldsWarnAndTheRestLoads) {
  SceneObject* page = load();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Log::contains("template Prefabs/Page: unknown component type NoSuchWidget", LogLevel::Warning));
  EXPECT_TRUE(Log::contains("unknown field Button.bogus", LogLevel::Warning));
  int warnings = 0;
  // The comparison adds 1 or 0. The fixture cleared the log after its own setup, so the sum covers
  // what loading the page reported.
  for (const auto& e : Log::recorded()) warnings += e.level == LogLevel::Warning;
  EXPECT_EQ(warnings, 2) << "nothing else in the template is wrong";
  // The template gives the layer by name, "UI", and the object holds it as a number.
  EXPECT_EQ(page->layer, 5);
  auto* label = page->transform().find("OK/Label")->sceneObject().getComponent<engine::Text>();
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->text(), "OK");
  EXPECT_EQ(label->fontSize(), 30);
  auto* image = page->transform().find("OK")->sceneObject().getComponent<engine::Image>();
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, out of 255.
  EXPECT_EQ(image->color(), engine::Color(1.f, 0.f, 0.f, 128.f / 255.f));
  EXPECT_EQ(page->transform()
                .find("OK")
                ->sceneObject()
                .getComponent<engine::Button>()
                ->onClick.persistentCalls()
                .size(),
            2u);
}

// The entry is raw JSON that goes into the onClick array as it stands, and the warning is a part
// of the expected message, not the whole.
struct BadCall {
  const char* label;
  const char* entry;
  const char* warning;
};

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadCallTest : public UiTemplateTest, public ::testing::WithParamInterface<BadCall> {};

TEST_P(BadCallTest, ABadCallWarnsAndTheButtonStillWorks) {
  // The bad entry comes first and a good OnOk call follows it, so an "ok" after the tap shows that
  // loading went on past the bad one.
  std::string text = std::string(R"({ "root": { "name": "Page", "rect": { "sizeDelta": [200, 200] },
    "components": [ { "type": "UiTemplatePage" }, { "type": "Image" },
      { "type": "Button", "fields": { "onClick": [ )") +
                     GetParam().entry +
                     R"(, { "ref": "", "component": "UiTemplatePage", "method": "OnOk" } ] } } ] } })";
  // Written after SetUp, which works because the file is looked up when load() runs, under the
  // same root.
  files.write("Prefabs/Bad.template.json", text);
  SceneObject* page = load("Prefabs/Bad");
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(Log::contains(GetParam().warning, LogLevel::Warning)) << GetParam().label;
  harness->tap("Canvas/Page");
  auto& calls = page->getComponent<TemplatePage>()->calls;
  EXPECT_FALSE(calls.empty()) << GetParam().label;
  EXPECT_EQ(calls.back(), "ok") << GetParam().label;
}

// The second case differs from the first in what is absent: the empty ref does find the page, but
// the page has no Slider. The last entry is a number and not an object, and the warning quotes it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadCallTest,
    ::testing::Values(
        BadCall{"missing object", R"({ "ref": "Gone", "component": "UiTemplatePage", "method": "OnOk" })",
                "unresolved reference 'Gone'"},
        BadCall{"no such component there", R"({ "ref": "", "component": "Slider", "method": "OnOk" })",
                "unresolved reference ''"},
        BadCall{"no component named", R"({ "ref": "", "method": "OnOk" })", "names no component"},
        BadCall{"unbound method", R"({ "ref": "", "component": "UiTemplatePage", "method": "Explode" })",
                "UiTemplatePage has no method Explode"},
        BadCall{"not a call", R"(42)", "not a persistent call: 42"}));

TEST_F(UiTemplateTest, AClonesCallsReachTheClone) {
  SceneObject* page = load();
  ASSERT_NE(page, nullptr);
  // The clone is placed where the page is, so the page is switched off to leave the clone as the
  // one that takes the tap.
  page->setActive(false);
  SceneObject* copy = engine::instantiate(*page, &canvas->transform());
  // Gives the clone a path of its own for the tap below.
  copy->setName("Copy");
  // Its source was inactive when cloned, so the clone is switched on explicitly.
  copy->setActive(true);
  harness->tap("Canvas/Copy/OK");
  // The clone's button must call the component inside the clone. If the copied calls still pointed
  // at the source, the entries would turn up in the page's list, which is checked to be empty.
  EXPECT_EQ(copy->getComponent<TemplatePage>()->calls, (std::vector<std::string>{"ok", "count 3"}));
  EXPECT_TRUE(page->getComponent<TemplatePage>()->calls.empty());
}

// A rect that names no position sits on its anchors, whatever its anchors and pivot.
TEST_F(UiTemplateTest, ARectWithoutAPositionSitsOnItsAnchors) {
  // One child hangs on a single anchor point at the top, the other stretches between two corners
  // with its pivot at the top left. Neither gives an anchoredPosition, and for both it must come
  // out as zero.
  files.write("Prefabs/Bands.template.json", R"({ "format": 1, "root": {
    "name": "Bands", "rect": { "sizeDelta": [600, 900] },
    "children": [
      { "name": "Top", "rect": { "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
                                 "sizeDelta": [200, 80] } },
      { "name": "Fill", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0, 1],
                                  "sizeDelta": [0, 0] } } ] } })");
  SceneObject* bands = load("Prefabs/Bands");
  ASSERT_NE(bands, nullptr);
  for (const char* name : {"Top", "Fill"}) {
    SCOPED_TRACE(name);
    const engine::RectTransform* rect = bands->transform().find(name)->sceneObject().rectTransform();
    EXPECT_EQ(rect->anchoredPosition(), engine::Vector2(0.f, 0.f));
  }
  const engine::RectTransform* fill = bands->transform().find("Fill")->sceneObject().rectTransform();
  // Local positions count from the parent's centre: half of 600 to the left is -300, and half of
  // 900 upwards is 450.
  EXPECT_FLOAT_EQ(fill->localPosition().x, -300.f) << "its pivot on the parent's top left corner";
  EXPECT_FLOAT_EQ(fill->localPosition().y, 450.f);
}

}  // namespace
}  // namespace quarnfell_test
