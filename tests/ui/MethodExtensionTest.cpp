/*
 * Checks two lookup helpers that follow a child path from an object, a transform or a component
 * and return a component there. One only finds and logs an error when the child or component is
 * absent; the other adds the component if the child exists without it. The tests share a small
 * tree, Window/bottom/okBtn, and the recorded log, which is cleared before each part that inspects
 * it.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "ui/MethodExtension.h"

using engine::AudioSource;
using engine::SceneObject;

namespace {

// An abstract component type: it can be looked up but not constructed, so the adding helper has
// nothing it could add.
class Clickable : public engine::Behaviour {
 public:
  virtual void Click() = 0;
};

class MethodExtensionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    root = SceneObject::create("Window");
    SceneObject* bottom = SceneObject::create("bottom", &root->transform());
    ok = SceneObject::create("okBtn", &bottom->transform());
    ok->setActive(false);  // lookups see inactive children too
    // Starts each test with an empty log, so a successful lookup can be shown to log nothing.
    engine::Log::clearRecorded();
  }
  engine::testing::EngineHarness h;
  SceneObject* root = nullptr;
  SceneObject* ok = nullptr;
};

TEST_F(MethodExtensionTest, GetComponentByPathFindsTheChildsComponentFromEveryStart) {
  auto* s = ok->addComponent<AudioSource>();
  EXPECT_EQ(MethodExtension::GetComponentByPath<AudioSource>(root, "bottom/okBtn"), s);
  EXPECT_EQ(MethodExtension::GetComponentByPath<AudioSource>(&root->transform(), "bottom/okBtn"), s);
  // An empty path means the starting object itself.
  EXPECT_EQ(MethodExtension::GetComponentByPath<AudioSource>(s, ""), s);
  // Asking for the base class finds the derived component as well.
  EXPECT_EQ(MethodExtension::GetComponentByPath<engine::Behaviour>(&ok->transform(), ""), s);
  EXPECT_TRUE(engine::Log::recorded().empty());
}

TEST_F(MethodExtensionTest, GetComponentByPathLogsAMissingChildOrComponent) {
  // No child is called okBtm, so the path fails before any component is looked for. The second
  // half uses a valid path without the component, and its error names the type too.
  EXPECT_EQ(MethodExtension::GetComponentByPath<AudioSource>(root, "bottom/okBtm"), nullptr);
  EXPECT_TRUE(engine::Log::contains("GetComponentByPath not Find GameObject at Path: bottom/okBtm",
                                    engine::LogLevel::Error));
  engine::Log::clearRecorded();
  EXPECT_EQ(MethodExtension::GetComponentByPath<AudioSource>(root, "bottom/okBtn"), nullptr);
  EXPECT_TRUE(engine::Log::contains(
      "GetComponentByPath not Find [ engine.AudioSource ] Component at Path:bottom/okBtn",
      engine::LogLevel::Error));
}

TEST_F(MethodExtensionTest, GetOrAddComponentAddsExactlyOnce) {
  auto* first = MethodExtension::GetOrAddComponent<AudioSource>(root, "");
  ASSERT_NE(first, nullptr);
  // Starting from the component that was just added returns that same one, and the count below
  // proves that no second was created.
  EXPECT_EQ(MethodExtension::GetOrAddComponent<AudioSource>(root->getComponent<AudioSource>(), ""), first);
  EXPECT_EQ(root->getComponents<AudioSource>().size(), 1u);
  // The child is inactive and had no component, so this call both finds it by path and adds to it.
  auto* child = MethodExtension::GetOrAddComponent<AudioSource>(&root->transform(), "bottom/okBtn");
  EXPECT_EQ(child, ok->getComponent<AudioSource>());
  EXPECT_EQ(MethodExtension::GetOrAddComponent<Clickable>(root, "bottom"),
            nullptr);  // abstract: only got
}

TEST_F(MethodExtensionTest, GetOrAddComponentLogsAMissingChild) {
  // The helper adds components but not objects: a path without a child gives null and an error
  // that names the path.
  EXPECT_EQ(MethodExtension::GetOrAddComponent<AudioSource>(root, "top/okBtn"), nullptr);
  EXPECT_TRUE(engine::Log::contains("GetOrAddComponent", engine::LogLevel::Error));
  EXPECT_TRUE(engine::Log::contains("top/okBtn", engine::LogLevel::Error));
}

}  // namespace
