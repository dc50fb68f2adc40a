// The framework's small helpers: version comparison, constants, name binding and the scene loader.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "ExtrasFixture.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "extras/AutoInject.h"
#include "extras/CommonHelper.h"
#include "extras/Constants.h"
#include "extras/SceneMgr.h"

namespace {

using PelkFramework::CommonHelper;

// Some tests here check the whole recorded log, for being empty or holding exactly one entry, so
// they depend on starting with no entries.
class FrameworkHelpersTest : public extras_test::EngineTest {};

TEST_F(FrameworkHelpersTest, VersionsCompareByNumericParts) {
  struct Case {
    const char* base;
    const char* next;
    int expected;
  };
  // Parts are compared as numbers from left to right: 1.10 beats 1.9 because 10 > 9, which a text
  // comparison would reverse. A part missing from the second version counts as zero, so "1.0"
  // equals "1" and "1.2" beats it. Extra parts of the second version are ignored, so swapping the
  // arguments need not just flip the sign.
  const Case cases[] = {
      {"1.10", "1.9", 1},    {"1.9", "1.10", -1},
      {"1.2.0", "1.2.0", 0}, {"1.2", "1.2.5", 0},  // newV's extra part
      {"1.2", "1", 1},       {"1.0", "1", 0},
      {"2", "10", -1},       {"0.9.9", "1.0", -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CommonHelper::CompareVersion(c.base, c.next), c.expected) << c.base << " vs " << c.next;
  }
  // Purely numeric versions must not warn, even when their lengths differ.
  EXPECT_TRUE(engine::Log::recorded().empty());
}

TEST_F(FrameworkHelpersTest, APartThatIsNotANumberWarnsAndCountsAsZero) {
  // With "beta" read as 0 this compares 1.0 with 1.0.
  EXPECT_EQ(CommonHelper::CompareVersion("1.beta", "1.0"), 0);
  // Here the bad part is in the second version: 1.2 against 1.0.
  EXPECT_EQ(CommonHelper::CompareVersion("1.2", "1.x"), 1);
  // The empty part between the dots counts as zero as well, so this is 1.0.3 against 1.0.2.
  EXPECT_EQ(CommonHelper::CompareVersion("1..3", "1.0.2"), 1);
  EXPECT_TRUE(engine::Log::contains("\"beta\"", engine::LogLevel::Warning));
  EXPECT_TRUE(engine::Log::contains("\"x\"", engine::LogLevel::Warning));
}

TEST_F(FrameworkHelpersTest, TheYellowIsTheExactFraction) {
  // Exact equality works because both sides are the same single-precision division. A shortened
  // constant such as 0.92 would fail, since 235 / 255 is about 0.9216.
  EXPECT_EQ(PelkFramework::Constants::ColorYellow.g, 235.f / 255.f);
  EXPECT_EQ(PelkFramework::Constants::ColorYellow.b, 4.f / 255.f);
  EXPECT_EQ(PelkFramework::Constants::ColorUIMask.a, 125.f / 255.f);
}

// A window with one field of each kind the binding knows, and one it leaves alone.
struct MarkedWindow : PelkFramework::IAutoInjectTarget {
  engine::Handle<engine::SceneObject> self, ok, unmarked;
  engine::Handle<engine::Image> okImage, aImage;
  engine::Handle<engine::Transform> bTransform;
  std::string label = "kept";
  std::vector<PelkFramework::InjectField> InjectFields() override {
    using PelkFramework::AutoInjectAttribute;
    using PelkFramework::InjectField;
    // The last marker decides, so ok is filed under "okBtn" and not under "a". That leaves four
    // names: the empty one, "okBtn", "a" and "b". The unmarked field has no name to be filed
    // under.
    return {
        InjectField::Of(self, {AutoInjectAttribute("")}),
        InjectField::Of(ok, {AutoInjectAttribute("a"), AutoInjectAttribute("okBtn")}),
        InjectField::Of(okImage, {AutoInjectAttribute("okBtn")}),
        InjectField::Of(aImage, {AutoInjectAttribute("a")}),
        InjectField::Of(bTransform, {AutoInjectAttribute("b")}),
        InjectField::Of(label, {AutoInjectAttribute("b")}),
        InjectField::Of(unmarked, {}),
    };
  }
};

TEST_F(FrameworkHelpersTest, BindingByNameTakesTheRootForTheEmptyNameAndTheLastVisitedMatch) {
  engine::SceneObject* root =
      engine::SceneObject::create("okBtn", nullptr, true);  // the root's own name never matches
  engine::SceneObject* a = engine::SceneObject::create("a", &root->transform(), true);
  engine::SceneObject* shallow = engine::SceneObject::create("okBtn", &a->transform(), true);
  engine::SceneObject* hidden = engine::SceneObject::create("b", &root->transform(), true);
  engine::SceneObject* deep = engine::SceneObject::create("okBtn", &hidden->transform(), true);
  // An inactive object and everything below it must still be searched; otherwise neither "b" nor
  // the deeper okBtn would be bound.
  hidden->setActive(false);
  // Only the deeper okBtn gets an Image, while "a" has none, so the same name lookup can be seen
  // both finding and missing a component.
  deep->addComponent<engine::Image>();

  MarkedWindow window;
  PelkFramework::AutoInject::Inject(root, &window);
  EXPECT_EQ(window.self.get(), root);
  EXPECT_EQ(window.ok.get(), deep) << "marked twice: the last marker's name; the later match wins";
  EXPECT_NE(window.ok.get(), shallow);
  EXPECT_EQ(window.okImage.get(), deep->getComponent<engine::Image>());
  // The object "a" is found but has no Image, so the handle stays null. The log count below shows
  // that this adds no message.
  EXPECT_EQ(window.aImage.get(), nullptr);
  EXPECT_EQ(window.bTransform.get(), &hidden->transform());
  EXPECT_EQ(window.label, "kept");
  EXPECT_EQ(window.unmarked.get(), nullptr);
  // The one entry is the warning about the double marker. The missing Image, the text field and
  // the unmarked field are all passed over silently.
  EXPECT_EQ(engine::Log::recorded().size(), 1u);
  EXPECT_TRUE(engine::Log::contains("自动注入只能标记一次，重复的会取最后一次", engine::LogLevel::Warning));
}

TEST_F(FrameworkHelpersTest, AScanGroupsTheMarkersByNameAndATargetWithoutMarksGivesNone) {
  MarkedWindow window;
  std::optional<PelkFramework::InjectMap> map = PelkFramework::AutoInject::ScanObject(window);
  ASSERT_TRUE(map);
  EXPECT_EQ(map->size(), 4u);
  // Entries under one name keep the order of InjectFields: bTransform first, then label.
  ASSERT_EQ(map->at("b").size(), 2u);
  EXPECT_EQ(map->at("b")[0].type, std::type_index(typeid(engine::Transform)));
  EXPECT_FALSE(map->at("b")[1].fi) << "a text field is never bound";

  struct Unmarked : PelkFramework::IAutoInjectTarget {
    engine::Handle<engine::SceneObject> field;
    std::vector<PelkFramework::InjectField> InjectFields() override {
      // The field is listed but carries no marker. The scan then returns an empty optional, not an
      // empty map.
      return {PelkFramework::InjectField::Of(field, {})};
    }
  } unmarked;
  EXPECT_FALSE(PelkFramework::AutoInject::ScanObject(unmarked));
}

// A bundle request the test completes by hand.
class ScriptedRequest : public PelkFramework::SceneBundleRequest {
 public:
  bool IsDone() const override { return done; }
  float Progress() const override { return progress; }
  bool done = false;
  float progress = 0.f;
};

TEST_F(FrameworkHelpersTest, TheBundleSceneLoadReportsProgressEachFrameAndCompletesOnce) {
  auto request = std::make_shared<ScriptedRequest>();
  auto* loader = engine::SceneObject::create("Launcher")->addComponent<PelkFramework::SceneMgr>();
  // The loader and the test share one request, so changes made to it below are seen by the load in
  // progress. The scene name is not used.
  loader->SetBundleSceneLoader([request](const std::string&) { return request; });
  std::vector<float> progress;
  std::vector<std::string> done;
  loader->LoadSceneAdditiveAsync(
      "Battle", [&](float p) { progress.push_back(p); }, [&](const std::string& n) { done.push_back(n); });
  harness->steps(2);
  request->progress = 0.5f;
  harness->step();
  // Done and full progress are set together before the next frame. The loader must look at
  // completion first, or it would report 1 and fail the check on the last value.
  request->done = true;
  request->progress = 1.f;
  // Several frames pass after completion, so a callback that fired once per frame would add
  // "Battle" more than once.
  harness->steps(4);
  // The two frames at 0 and the one at 0.5 make at least three reports. The assertion also
  // protects back() from an empty vector.
  ASSERT_GE(progress.size(), 3u);
  EXPECT_FLOAT_EQ(progress.back(), 0.5f);  // never reported after completion
  EXPECT_EQ(done, std::vector<std::string>{"Battle"});
  int logged = 0;
  for (const engine::LogEntry& e : engine::Log::recorded())
    logged += e.text.starts_with("progress===") ? 1 : 0;
  // Each report must come with exactly one log line, so the two counts have to agree.
  EXPECT_EQ(logged, static_cast<int>(progress.size()));
  EXPECT_TRUE(engine::Log::contains("progress===0.5", engine::LogLevel::Info));
}

}  // namespace
