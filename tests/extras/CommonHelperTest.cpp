// The helper facade: sizes, stored versions, files, lookups by name and path, the nine custom
// components, button hooks, the typewriter, texture slices and terrain probes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ExtrasFixture.h"
#include "core/Timer.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRaycaster.h"
#include "extras/CommonHelper.h"
#include "extras/CommonUtil.h"
#include "extras/SorterTag.h"
#include "extras/UGUIMsgHandler.h"
#include "ui/SmallWidgets.h"

namespace {

using engine::SceneObject;
using PelkFramework::CommonHelper;
using PelkFramework::CommonUtil;

// Shares a small tree in which two objects have the same name, one of them under an inactive
// parent. That lets the lookup tests check visiting order and the treatment of inactive objects
// together.
class CommonHelperTest : public extras_test::EngineTest {
 protected:
  // root ─ a ─ b ; root ─ c (inactive) ─ b
  void SetUp() override {
    EngineTest::SetUp();
    root = SceneObject::create("root", nullptr, true);
    a = SceneObject::create("a", &root->transform(), true);
    ab = SceneObject::create("b", &a->transform(), true);
    c = SceneObject::create("c", &root->transform(), true);
    // The second object named b. A depth-first walk reaches the one under a first, and the lookup
    // tests depend on that order.
    cb = SceneObject::create("b", &c->transform(), true);
    // Only c is switched off directly; its child becomes inactive through it.
    c->setActive(false);
  }
  // Matches warnings only, so the same text logged at another level does not satisfy a test.
  static bool Warned(const std::string& text) {
    return engine::Log::contains(text, engine::LogLevel::Warning);
  }

  SceneObject *root = nullptr, *a = nullptr, *ab = nullptr, *c = nullptr, *cb = nullptr;
};

TEST_F(CommonHelperTest, SizesReadInBytesKilobytesAndMegabytes) {
  // The unit changes exactly at 1024: one byte less is still printed as whole bytes, without
  // decimals.
  EXPECT_EQ(CommonHelper::FormatByte(1023), "1023B");
  EXPECT_EQ(CommonHelper::FormatByte(1024), "1.00KB");
  EXPECT_EQ(CommonHelper::FormatByte(1536), "1.50KB");
  EXPECT_EQ(CommonHelper::FormatByte(1048576), "1.00MB");
  // Five megabytes plus half of one, 524288 being 1048576 / 2.
  EXPECT_EQ(CommonHelper::FormatByte(5 * 1048576 + 524288), "5.50MB");
  EXPECT_EQ(CommonHelper::FormatKB(512.f), "512.00KB");
  // The input is already in kilobytes, so 1536 / 1024 gives 1.50 megabytes.
  EXPECT_EQ(CommonHelper::FormatKB(1536.f), "1.50MB");
}

TEST_F(CommonHelperTest, VersionsLiveInThePreferenceStore) {
  // Nothing has been stored yet, so both versions are empty optionals and the integer form is an
  // empty list.
  EXPECT_FALSE(CommonHelper::PackageVersion());
  EXPECT_FALSE(CommonHelper::HotUpdateVersion());
  EXPECT_TRUE(CommonHelper::PackageVersionInt().empty());
  CommonHelper::SetPackageVersion("1.2.30");
  EXPECT_EQ(CommonHelper::PackageVersion(), "1.2.30");
  EXPECT_EQ(CommonHelper::HotUpdateVersion(), "1.2.30") << "no hot update yet: the package's";
  // The text is split at the dots and each part is read as a number, so 30 stays one element.
  EXPECT_EQ(CommonHelper::PackageVersionInt(), (std::vector<int>{1, 2, 30}));
  CommonHelper::SetHotUpdateVersion("1.3");
  // Once stored, the hot update version takes precedence over the package's.
  EXPECT_EQ(CommonHelper::HotUpdateVersion(), "1.3");
  EXPECT_EQ(CommonHelper::HotUpdateVersionInt(), (std::vector<int>{1, 3}));
  EXPECT_EQ(CommonHelper::APKBuildVersion(), "0.0.0.0");

  // This key holds the hot update version set above. The comparison also logs the key and both
  // values, which the next check reads.
  EXPECT_TRUE(CommonHelper::IsValueEqualPrefs("__CURRENT_VERSION__", "1.3"));
  EXPECT_TRUE(engine::Log::contains("IsValueEqualPrefs, key:__CURRENT_VERSION__, val:1.3, compare val:1.3",
                                    engine::LogLevel::Info));
  // A missing key reads as empty text, so it differs from x but equals an empty value.
  EXPECT_FALSE(CommonHelper::IsValueEqualPrefs("missing", "x"));
  EXPECT_TRUE(CommonHelper::IsValueEqualPrefs("missing", ""));
}

TEST_F(CommonHelperTest, AFileInAMissingFolderMakesTheFolderAndIsNotThereUntilWritten) {
  // Two levels deep, so the check has to create the parent folder as well as the last one.
  const std::filesystem::path folder = std::filesystem::path(harness->dataPath()) / "cache" / "deep";
  const std::string file = (folder / "list.txt").string();
  EXPECT_FALSE(CommonHelper::CheckLocalFileExist(""));
  // The call has a side effect: it answers no for the file but creates the folder that would
  // contain it.
  EXPECT_FALSE(CommonUtil::CheckLocalFileExist(file));
  EXPECT_TRUE(std::filesystem::is_directory(folder));
  EXPECT_FALSE(CommonHelper::CheckLocalFileExist(file));
  // The temporary stream closes at the end of this statement, so the content is on disk before the
  // next check.
  std::ofstream(file) << "x";
  EXPECT_TRUE(CommonHelper::CheckLocalFileExist(file));
}

TEST_F(CommonHelperTest, PathsReachTheObjectItsParentAndItsDescendants) {
  struct Case {
    SceneObject* from;
    const char* path;
    SceneObject* expected;
  };
  // A dot means the object itself and two dots its parent, which is null for the root. Names are
  // matched level by level: b is not a direct child of the root, so it gives null, while c/b is
  // found although c is inactive.
  const Case cases[] = {{a, ".", a},       {a, "..", root},      {root, "..", nullptr}, {root, "a/b", ab},
                        {root, "c/b", cb}, {root, "b", nullptr}, {root, "a/x", nullptr}};
  for (const Case& k : cases) EXPECT_EQ(CommonUtil::FindChildByPath(k.from, k.path), k.expected) << k.path;
  // Paths that lead nowhere are silent; only a null starting object is reported.
  EXPECT_TRUE(engine::Log::recorded().empty());
  EXPECT_EQ(CommonUtil::FindChildByPath(nullptr, "."), nullptr);
  EXPECT_TRUE(Warned("FindChildByPath方法传入的根节点为空！"));
}

TEST_F(CommonHelperTest, AComponentByPathWarnsOnlyWhenTheChildLacksIt) {
  auto* image = ab->addComponent<engine::Image>();
  EXPECT_EQ(CommonUtil::GetComponentByPath(root, "a/b", "Image"), image);
  // The child itself is missing here, which gives null without a warning.
  EXPECT_EQ(CommonUtil::GetComponentByPath(root, "a/x", "Image"), nullptr);
  EXPECT_TRUE(engine::Log::recorded().empty());
  // This child exists but has no image, and that is the case that warns.
  EXPECT_EQ(CommonUtil::GetComponentByPath(root, "c/b", "Image"), nullptr);
  EXPECT_TRUE(Warned("没有在路径:c/b上找到组件:Image!"));
}

TEST_F(CommonHelperTest, LookupsByNameWalkEveryObjectDepthFirstInactiveOnesToo) {
  auto* first = ab->addComponent<engine::Image>();
  auto* second = cb->addComponent<engine::Image>();
  EXPECT_EQ(CommonUtil::GetGameObjectByName(root, "b"), ab);
  // The search starts with the object passed in, not with its children.
  EXPECT_EQ(CommonUtil::GetGameObjectByName(root, "root"), root);
  EXPECT_EQ(CommonUtil::GetGameObjectByName(root, "z"), nullptr);
  EXPECT_EQ(CommonUtil::GetGameObjectByName(nullptr, "b"), nullptr);
  EXPECT_EQ(CommonHelper::GetGameObjectsByName(root, "b"), (std::vector<SceneObject*>{ab, cb}));
  // The plural lookup accepts a name that contains the text: root contains an o, the other names
  // do not.
  EXPECT_EQ(CommonHelper::GetGameObjectsByName(root, "o"), (std::vector<SceneObject*>{root}));
  EXPECT_EQ(CommonHelper::GetComponentByName<engine::Image>(root, "b"), first);
  // The component must sit on the named object itself; the image on a's child does not count.
  EXPECT_EQ(CommonHelper::GetComponentByName<engine::Image>(root, "a"), nullptr);
  EXPECT_EQ(CommonHelper::GetComponentsByName<engine::Image>(root),
            (std::vector<engine::Image*>{first, second}));
  // One entry for each visited object, in the order root, a, its b, c, its b, with null where the
  // image is absent. Callers have to expect the nulls.
  EXPECT_EQ(CommonUtil::GetComponentsInChildren(root, "Image", false),
            (std::vector<engine::Component*>{nullptr, nullptr, first, nullptr, second}));
  // Only direct children count, including the inactive one, so the result is 2 and not 4.
  EXPECT_EQ(CommonUtil::ChildCount(root), 2);
  EXPECT_EQ(CommonUtil::ChildCount(nullptr), 0);
  EXPECT_EQ(CommonUtil::GetChild(root, 1), c);
  // Of the two direct children only a is active.
  EXPECT_EQ(CommonUtil::ActivedChildCount(root->transform()), 1);
}

TEST_F(CommonHelperTest, TheNineCustomComponentsAreAddedByTheirExactNames) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas in the table capture nothing. Their
    // cast turns null into null, so a component that was not added fails the check too.
    bool (*is)(engine::Component*);
  };
  const Case cases[] = {
      {"GraphicRaycaster",
       [](engine::Component* x) { return dynamic_cast<engine::UiRaycaster*>(x) != nullptr; }},
      {"ParticleOrderAutoSorter",
       [](engine::Component* x) { return dynamic_cast<ParticleOrderAutoSorter*>(x) != nullptr; }},
      {"Button", [](engine::Component* x) { return dynamic_cast<engine::Button*>(x) != nullptr; }},
      {"UGUIMsgHandler",
       [](engine::Component* x) { return dynamic_cast<PelkFramework::UGUIMsgHandler*>(x) != nullptr; }},
      {"Image", [](engine::Component* x) { return dynamic_cast<engine::Image*>(x) != nullptr; }},
      {"RectTransform",
       [](engine::Component* x) { return dynamic_cast<engine::RectTransform*>(x) != nullptr; }},
      {"RawImage", [](engine::Component* x) { return dynamic_cast<engine::RawImage*>(x) != nullptr; }},
      {"Canvas", [](engine::Component* x) { return dynamic_cast<engine::Canvas*>(x) != nullptr; }},
      {"SorterTag",
       [](engine::Component* x) { return dynamic_cast<PelkFramework::SorterTag*>(x) != nullptr; }},
  };
  for (const Case& k : cases) {
    // Each name gets a fresh object, so a component added for one case cannot satisfy or block
    // another.
    SceneObject* object = SceneObject::create(k.name);
    EXPECT_TRUE(k.is(CommonUtil::AddCustomComponent(object, k.name))) << k.name;
  }
  EXPECT_TRUE(engine::Log::recorded().empty());

  // Names are case-sensitive, and an unknown one adds nothing and is reported.
  EXPECT_EQ(CommonUtil::AddCustomComponent(a, "button"), nullptr);
  EXPECT_TRUE(Warned("期望添加的类型button未做处理!"));
  EXPECT_EQ(a->getComponent<engine::Button>(), nullptr);
  EXPECT_EQ(CommonUtil::AddCustomComponent(nullptr, "Button"), nullptr);
  EXPECT_TRUE(Warned("要添加组件的物体为空！"));
}

TEST_F(CommonHelperTest, AddingASingleComponentReusesTheOneThere) {
  auto* image = a->addComponent<engine::Image>();
  EXPECT_EQ(CommonUtil::AddSingleComponent(a, "Image"), image);
  // The overloads by name, by type index and by template argument must all find the same existing
  // instance.
  EXPECT_EQ(CommonUtil::AddSingleComponent(a, std::type_index(typeid(engine::Image))), image);
  EXPECT_EQ(CommonHelper::AddSingleComponent<engine::Image>(a), image);
  auto* button = CommonHelper::AddSingleComponent<engine::Button>(ab);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(CommonUtil::AddSingleComponent(ab, std::type_index(typeid(engine::Button))), button);
  // The type index form also adds a component when there is none, even on an inactive object.
  EXPECT_NE(CommonUtil::AddSingleComponent(c, std::type_index(typeid(engine::Canvas))), nullptr);
  // Two requests were made for this object, yet it carries one button.
  EXPECT_EQ(ab->getComponents<engine::Button>().size(), 1u);
  EXPECT_TRUE(engine::Log::recorded().empty());
  EXPECT_EQ(CommonHelper::AddSingleComponent<engine::Image>(nullptr), nullptr);
  EXPECT_TRUE(Warned("要添加组件的物体为空！"));
}

TEST_F(CommonHelperTest, AButtonHookReplacesTheLastOneAndRemovingClearsIt) {
  auto* button = a->addComponent<engine::Button>();
  std::vector<std::string> heard;
  // Builds a recorder for each tag. The list is captured by reference and has to outlive the
  // button's use of the hooks; the tag is copied.
  auto hook = [&heard](const char* tag) {
    return [&heard, tag](SceneObject* object) { heard.push_back(tag + object->name()); };
  };
  CommonHelper::AddBtnMsg(a, hook("first:"));
  CommonUtil::AddBtnMsg(a, hook("second:"));
  button->onClick.invoke();
  // Had the hooks accumulated, first:a would stand in front.
  EXPECT_EQ(heard, (std::vector<std::string>{"second:a"}));
  // The hook to remove need not be named: null clears it too, so the next click leaves the list at
  // one entry.
  CommonUtil::RemoveBtnMsg(a, nullptr);
  button->onClick.invoke();
  EXPECT_EQ(heard.size(), 1u);
  EXPECT_TRUE(engine::Log::recorded().empty());

  CommonHelper::AddBtnMsg(nullptr, hook("x"));
  EXPECT_TRUE(Warned("ButtonObj为空！"));
  // No button was added to this object, so removal has nothing to work on and warns.
  CommonHelper::RemoveBtnMsg(ab, nullptr);
  EXPECT_TRUE(Warned("该按钮没有挂载button组件！"));
}

TEST_F(CommonHelperTest, OnlyAnEqualElementIsContained) {
  const std::vector<std::string> list = {"UILogin", "UILoading"};
  const std::vector<std::string> none;
  EXPECT_TRUE(CommonHelper::IsArrayContainString("UILoading", &list));
  // The comparison is exact, including case.
  EXPECT_FALSE(CommonHelper::IsArrayContainString("uilogin", &list));
  // A missing text or a missing list is simply not contained, with no need for the caller to test
  // first.
  EXPECT_FALSE(CommonHelper::IsArrayContainString(std::nullopt, &list));
  EXPECT_FALSE(CommonHelper::IsArrayContainString("UILogin", nullptr));
  // An empty list contains nothing, not even empty text.
  EXPECT_FALSE(CommonHelper::IsArrayContainString("", &none));
  EXPECT_EQ(CommonHelper::CheckFuncOpen("UILogin", true), PelkFramework::CheckFuncResult::True);
}

TEST_F(CommonHelperTest, TheTypewriterShowsOneMoreCharacterPerFiringThenCompletes) {
  // Must exist before the frames below, otherwise nothing would advance the typewriter's timer.
  Foundation::Timer::Instance();  // its object steps the framework timers every frame
  auto* text = a->addComponent<engine::Text>();
  text->setText("old");
  int completed = 0;
  CommonHelper::TextTyperEffect(text, "abc", 0.5f, [&completed] { ++completed; });
  // The old text is cleared by the call itself, before any timer fires.
  EXPECT_EQ(text->text(), "");
  std::vector<std::string> shown;
  // Sixteen frames of 0.25 seconds make 4 seconds. Three characters at 0.5 seconds need far less,
  // so a surplus firing would show up.
  for (int i = 0; i < 16; ++i) {
    harness->step(0.25f);
    // Records a text only when it differs from the last, which reduces the frames to the sequence
    // of stages.
    if (shown.empty() || shown.back() != text->text()) shown.push_back(text->text());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"", "a", "ab", "abc"}));
  EXPECT_EQ(completed, 1) << "no fourth firing";

  // Neither empty text nor a null label starts a run: the shown text stays abc and the completion
  // count stays 1 after many more frames.
  CommonHelper::TextTyperEffect(text, "", 0.5f, [&completed] { ++completed; });
  CommonHelper::TextTyperEffect(nullptr, "abc", 0.5f, [&completed] { ++completed; });
  harness->steps(120);
  EXPECT_EQ(text->text(), "abc");
  EXPECT_EQ(completed, 1);
}

TEST_F(CommonHelperTest, ASliceBeyondTheTextureIsClippedWithAWarning) {
  auto texture = std::make_shared<engine::Texture2D>(100, 50);
  // From 10 to 30 across and 10 to 40 up lies within 100 x 50, so nothing is cut and nothing is
  // logged.
  auto inside = CommonHelper::SliceTextureToSprite(texture, 10.f, 10.f, 20.f, 30.f);
  ASSERT_NE(inside, nullptr);
  EXPECT_EQ(inside->rect().width, 20.f);
  EXPECT_EQ(inside->pivot().x, 0.5f);
  EXPECT_TRUE(engine::Log::recorded().empty());
  // Starting at 80, a width of 40 would end at 120, so it is cut to 100 - 80 = 20. The height of
  // 60 is cut to 50, and each side gives its own warning.
  auto clipped = CommonHelper::SliceTextureToSprite(texture, 80.f, 0.f, 40.f, 60.f);
  ASSERT_NE(clipped, nullptr);
  EXPECT_EQ(clipped->rect().width, 20.f);
  EXPECT_EQ(clipped->rect().height, 50.f);
  EXPECT_TRUE(Warned("the width is larger then texture2D width!"));
  EXPECT_TRUE(Warned("the height is larger then texture2D height!"));
  EXPECT_EQ(CommonHelper::SliceTextureToSprite(nullptr, 0.f, 0.f, 1.f, 1.f), nullptr);
  EXPECT_TRUE(Warned("Texture2D 不能为空！"));
}

// The layer names come from the shipped layer table, found whatever folder the test runs in.
class CommonHelperTerrainTest : public CommonHelperTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    engine::testing::HarnessOptions o;
    // An absolute root taken from the build, so the layer table is found whatever the working
    // directory is.
    o.assetsRoot = std::string(QUARNFELL_SOURCE_DIR) + "/assets";
    return o;
  }
};

TEST_F(CommonHelperTerrainTest, TheTerrainProbeSeesOnlyTheTerrainLayer) {
  SceneObject* ground = SceneObject::create("ground");
  // The layer number is looked up by name, so the ground follows the table if its numbering
  // changes.
  ground->layer = engine::LayerMask::nameToLayer("Terrain");
  ground->transform().setPosition({0.f, 5.f, 0.f});
  // The box is centred at height 5 and extends 5 each way, which puts its top at 10.
  ground->addComponent<engine::BoxCollider>()->size = engine::Vector3(10.f, 10.f, 10.f);  // top at 10
  // The roof is given no terrain layer and hangs over the probed spot at height 50. A probe that
  // ignored layers would report it instead of the ground.
  SceneObject* roof = SceneObject::create("roof");
  roof->transform().setPosition({0.f, 50.f, 0.f});
  roof->addComponent<engine::BoxCollider>();

  EXPECT_FLOAT_EQ(CommonHelper::GetTerrainHeight({0.2f, 0.f, 0.2f}, 0.f), 10.f);
  EXPECT_FLOAT_EQ(CommonHelper::GetNavMeshHeight({0.2f, 0.f, 0.2f}), 10.f);
  EXPECT_GT(CommonUtil::GetTerrainHeight(0.2f, 0.f, 0.2f, 0.5f), 9.f);
  // The coordinate form leaves its arguments in a shared static vector, so each call overwrites
  // what the previous one stored.
  EXPECT_EQ(CommonUtil::vec3Tmp, engine::Vector3(0.2f, 0.f, 0.2f));
  // The ground reaches only 5 units from the centre, so at x = 40 the probe hits nothing and gives
  // 0. That result looks the same as terrain at height 0.
  EXPECT_EQ(CommonHelper::GetTerrainHeight({40.f, 0.f, 0.f}, 0.f), 0.f) << "nothing below";
}

}  // namespace
