/*
 * Tests the character wrapper around a scene object, in its clip-driven and animator-driven forms,
 * and the extra wiring a main player receives. The fixture writes a controller and a character
 * template to a temporary assets folder, and the tests wrap either a bare object or an
 * instantiated template. Requests go through the wrapper, while results are read from the
 * components on the object. State changes and clip time need frames, so steps separate a request
 * from its effect. A derived fixture adds a camera and a moving player.
 */
#include <gtest/gtest.h>

#include "ExtrasFixture.h"
#include "core/AssetLoader.h"
#include "engine/animation/Animator.h"
#include "engine/animation/ClipAnimation.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Template.h"
#include "extras/CharAnimCtrl.h"
#include "extras/CharAnimatorCtrl.h"
#include "extras/FileHelper.h"
#include "extras/MainCameraCtrl.h"
#include "extras/SceneCharacter.h"
#include "extras/SimpleMoveController.h"
#include "support/RunProgram.h"

using PelkFramework::SceneCharacter;

namespace {

class CharacterTest : public extras_test::EngineTest {
 protected:
  engine::testing::HarnessOptions options() const override {
    // Idle is the default state, and Run is chosen when AnimEnum is 1. The tests rely on that
    // number when they play states.
    PelkFramework::Foundation::FileHelper::WriteString(
        assets.file("Arts/Animator/Hero.controller.json").string(),
        R"({"defaultState": "Idle", "parameters": {"AnimEnum": 0, "Idle": false},
            "states": [{"name": "Run", "when": {"AnimEnum": 1}}]})");
    PelkFramework::Foundation::FileHelper::WriteString(assets.file("Prefabs/Hero.template.json").string(),
                                                       R"({
      "format": 1,
      "root": {"name": "Hero", "components": [
        {"type": "Animation", "fields": {"clipNames": ["idle", "wave"], "clipLengths": [1.0, 0.5]}},
        {"type": "CharacterController", "fields": {"radius": 0.4, "height": 1.8}},
        {"type": "BoxCollider", "fields": {"size": [0.8, 1.8, 0.8]}}]}})");
    engine::testing::HarnessOptions o;
    o.assetsRoot = assets.path().string();
    return o;
  }
  // Without clips the object stays bare, which lets a test see what the wrapper adds by itself.
  engine::SceneObject* hero(bool withClips) {
    engine::SceneObject* o = engine::SceneObject::create("Hero");
    if (withClips) {
      auto* clips = o->addComponent<engine::ClipAnimation>();
      clips->addClip("wave", 0.5f);
    }
    return o;
  }
  testsupport::TempDir assets;
};

TEST_F(CharacterTest, AClipCharacterPlaysByNameAndIgnoresStates) {
  engine::SceneObject* o = hero(true);
  SceneCharacter character("Prefabs/Hero", o, AnimCtrlEnum::CharAnimation, false);
  auto* clips = o->getComponent<engine::ClipAnimation>();
  // State numbers mean nothing to a clip character, so this has to leave the clips stopped.
  character.PlayAnimation(1);
  EXPECT_FALSE(clips->isPlaying());
  bool called = false;
  character.PlayAnimation("wave", [&](bool) { called = true; });
  EXPECT_TRUE(clips->isPlaying("wave"));
  // The clip lasts 0.5 seconds, so 0.6 runs past its end. The callback flag is read after that
  // point and is still false.
  harness->runFor(0.6f);
  EXPECT_FALSE(clips->isPlaying());
  EXPECT_FALSE(called);
  // The clip form must not attach an animator as a side effect.
  EXPECT_EQ(o->getComponent<engine::Animator>(), nullptr);
}

TEST_F(CharacterTest, AnAnimatorCharacterGainsAnAnimatorAndPlaysStatesByNumber) {
  engine::SceneObject* o = hero(false);
  SceneCharacter character("Prefabs/Hero", o, AnimCtrlEnum::CharAnimator, false);
  auto* animator = o->getComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  EXPECT_EQ(animator->controllerPath(), "Arts/Animator/Hero.controller");
  // The animator has to keep running even when the character is not being drawn.
  EXPECT_EQ(animator->cullingMode, engine::AnimatorCullingMode::AlwaysAnimate);
  harness->step();
  EXPECT_EQ(animator->currentStateName(), "Idle");
  // Playing by name is the clip form's request; here the state parameter must stay at 0.
  character.PlayAnimation("wave");
  EXPECT_EQ(animator->getInteger("AnimEnum"), 0);
  character.PlayAnimation(1);
  // The number is only a parameter until a frame lets the animator evaluate its state conditions.
  harness->step();
  EXPECT_EQ(animator->currentStateName(), "Run");
  character.StopPlay();
  EXPECT_TRUE(animator->getBool("Idle"));
  // Cleared by hand, so that finding it set again proves Release performed a stop of its own.
  animator->setBool("Idle", false);
  character.Release();  // stops first
  EXPECT_TRUE(animator->getBool("Idle"));
  // Release lets go of the object without destroying it at once, which is why the animator could
  // still be read.
  EXPECT_EQ(character.gameObject(), nullptr);
  // Any kind other than clips is an animator character.
  SceneCharacter other("Prefabs/Hero", hero(false), static_cast<AnimCtrlEnum>(9), false);
  // The cast gives null for any other controller type, so this fails if an unlisted kind were
  // treated as clips.
  EXPECT_NE(dynamic_cast<PelkFramework::CharAnimatorCtrl*>(other.animCtrl()), nullptr);
}

TEST_F(CharacterTest, ACharacterTemplateCarriesItsClipsAndMover) {
  auto prefab = Foundation::AssetLoader::Load<engine::Template>("Prefabs/Hero");
  ASSERT_NE(prefab, nullptr);
  engine::SceneObject* o = engine::instantiate(*prefab);
  SceneCharacter character("Prefabs/Hero", o, AnimCtrlEnum::CharAnimation, false);
  character.PlayAnimation("wave");
  EXPECT_TRUE(o->getComponent<engine::ClipAnimation>()->isPlaying("wave"));
  ASSERT_NE(o->getComponent<engine::CharacterController>(), nullptr);
  EXPECT_FLOAT_EQ(o->getComponent<engine::CharacterController>()->radius, 0.4f);
  // Other log entries are allowed; what must not appear is the warning for a component type the
  // template loader does not know.
  EXPECT_TRUE(engine::Log::recorded().empty() ||
              !engine::Log::contains("unknown component type", engine::LogLevel::Warning));
}

TEST_F(CharacterTest, PlacementInTheGroundPlane) {
  engine::SceneObject* o = hero(true);
  o->transform().setPosition({0.f, 2.f, 0.f});
  SceneCharacter character("Prefabs/Hero", o, AnimCtrlEnum::CharAnimation, false);
  // The two arguments are x and z. Height is kept, so y stays at the 2 set above.
  character.SetPosition2D(3.f, 4.f);
  EXPECT_EQ(character.Position(), engine::Vector3(3.f, 2.f, 4.f));
  // A ground direction of (1, 0) points along +x, which is a yaw of 90 degrees.
  character.SetRotation2D(1.f, 0.f);
  EXPECT_NEAR(character.Direction().x, 1.f, 1e-5);
  EXPECT_NEAR(character.Rotation().y, 90.f, 1e-3);
  character.SetRotation({0.f, -90.f, 0.f});
  // Angles are read back in the range from 0 to 360, so -90 comes out as 270.
  EXPECT_NEAR(character.Rotation().y, 270.f, 1e-3);
  character.SetVisible(false);
  EXPECT_FALSE(character.Visible());
  // Hiding the character also makes it invalid, although its object still exists.
  EXPECT_FALSE(character.IsValid());
  character.PlayAnimation("wave");
  character.Release();
  EXPECT_FALSE(o->getComponent<engine::ClipAnimation>()->isPlaying());
  // Release puts the object back to the default position and rotation, so no placement carries
  // over to its next use.
  EXPECT_EQ(o->transform().position(), engine::Vector3());
  EXPECT_EQ(o->transform().rotation(), engine::Quaternion());
  EXPECT_EQ(character.gameObject(), nullptr);
}

class MainPlayerTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    engine::SceneObject* cam = engine::SceneObject::create("MainCamera");
    // The tagged camera must exist before the character is built, because a main player hooks the
    // orbit camera to itself.
    cam->tag = "MainCamera";
    cam->addComponent<engine::Camera>();
    orbit = cam->addComponent<MainCameraCtrl>();
    player = hero(false);
    player->addComponent<engine::CharacterController>();
    // The last argument marks the main player; it brings the move controller and the camera's
    // target.
    character = std::make_unique<SceneCharacter>("Prefabs/Hero", player, AnimCtrlEnum::CharAnimator, true);
    harness->step();
  }
  MainCameraCtrl* orbit = nullptr;
  engine::SceneObject* player = nullptr;
  std::unique_ptr<SceneCharacter> character;
};

TEST_F(MainPlayerTest, TheCameraFollowsAndNoAxisMeansIdleInPlace) {
  EXPECT_EQ(orbit->target.get(), player);
  EXPECT_NE(player->getComponent<PelkFramework::SimpleMoveController>(), nullptr);
  const engine::Vector3 before = player->transform().position();
  // Facing is compared as well as position, since a zero input direction must not turn the player.
  const engine::Quaternion facing = player->transform().rotation();
  harness->steps(5);
  EXPECT_EQ(player->transform().position(), before);
  EXPECT_EQ(player->transform().rotation(), facing);
  EXPECT_EQ(player->getComponent<engine::Animator>()->getInteger("AnimEnum"), 0);
}

TEST_F(MainPlayerTest, ForwardMovesAwayFromTheCamerasYaw) {
  // With a target, the orbit camera would move and turn itself each frame and undo the fixed yaw
  // set next.
  orbit->target = {};  // hold the camera still: facing +x
  orbit->transform().setEulerAngles({0.f, 90.f, 0.f});
  harness->engine().input().queue().keyDown(engine::KeyCode::W);
  harness->runFor(1.f);
  const engine::Vector3 at = player->transform().position();
  EXPECT_GT(at.x, 1.f);
  // Movement is relative to the camera, so with a yaw of 90 degrees forward is +x and z hardly
  // changes.
  EXPECT_NEAR(at.z, 0.f, 1e-3);
  // Walking sets the same number that selects Run in the controller file.
  EXPECT_EQ(player->getComponent<engine::Animator>()->getInteger("AnimEnum"), 1);
  EXPECT_NEAR(player->transform().forward().x, 1.f, 1e-3);
}

}  // namespace
