/*
 * Checks ray and sphere casts, character movement and the input axes inside a running engine. The
 * physics tests place boxes through the fixture's helper and query them at once, with no step in
 * between. The axis test does need steps: keys and scrolling are queued, and each frame takes them
 * in and moves the smoothed axis values on.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::BoxCollider;
using engine::Physics;
using engine::RaycastHit;
using engine::Vector3;

namespace {

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::resetForTests();
    engine::Log::setConsoleOutput(false);
    harness = std::make_unique<engine::testing::EngineHarness>();
  }
  // The size is the full extent, centred on the position: size 2 at z = 5 spans 4 to 6. The layer
  // is an index, which a ray's mask selects as the bit 1 << layer.
  BoxCollider* box(const char* name, Vector3 at, Vector3 size, int layer = 0) {
    engine::SceneObject* o = engine::SceneObject::create(name);
    o->layer = layer;
    o->transform().setPosition(at);
    auto* b = o->addComponent<BoxCollider>();
    b->size = size;
    return b;
  }
  std::unique_ptr<engine::testing::EngineHarness> harness;
};

TEST_F(PhysicsTest, RaysHitTheNearestEnabledBoxOfTheirLayers) {
  // The far box is created first, so creation order cannot pass for nearness.
  BoxCollider* far = box("far", {0.f, 0.f, 10.f}, {2.f, 2.f, 2.f});
  BoxCollider* near = box("near", {0.f, 0.f, 5.f}, {2.f, 2.f, 2.f}, 3);
  RaycastHit hit;
  ASSERT_TRUE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_FLOAT_EQ(hit.distance, 4.f);
  EXPECT_EQ(hit.normal, Vector3(0.f, 0.f, -1.f));
  EXPECT_EQ(hit.point, Vector3(0.f, 0.f, 4.f));
  // The mask admits layer 0 only, so the ray passes through the near box on layer 3.
  ASSERT_TRUE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 100.f, 1 << 0));
  EXPECT_EQ(hit.collider, far);
  // A ray from inside a box, or from its face moving away, leaves it unhit; moving into a face touched
  // at the start hits it at once.
  ASSERT_TRUE(Physics::raycast({0.f, 0.f, 5.f}, {0.f, 0.f, 1.f}, hit));
  EXPECT_EQ(hit.collider, far);
  // Measured from the ray's start at z = 5 to the far box's front face at z = 9.
  EXPECT_FLOAT_EQ(hit.distance, 4.f);
  ASSERT_TRUE(Physics::raycast({0.f, 0.f, 6.f}, {0.f, 0.f, 1.f}, hit));
  EXPECT_EQ(hit.collider, far);
  ASSERT_TRUE(Physics::raycast({0.f, 0.f, 6.f}, {0.f, 0.f, -1.f}, hit));
  EXPECT_EQ(hit.collider, near);
  EXPECT_EQ(hit.distance, 0.f);
  near->setEnabled(false);
  ASSERT_TRUE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
  EXPECT_EQ(hit.collider, far);
  // The far box's face is 9 away, beyond the range of 5.
  EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit, 5.f));
  far->sceneObject().setActive(false);
  EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
  EXPECT_FALSE(Physics::raycast({0.f, 0.f, 0.f}, {0.f, 0.f, -1.f}, hit));
}

TEST_F(PhysicsTest, ScaleCountsAndASphereReachesWhatARayMisses) {
  BoxCollider* b = box("wide", {0.f, 0.f, 5.f}, {1.f, 1.f, 1.f});
  b->transform().setLocalScale({4.f, 1.f, 1.f});
  RaycastHit hit;
  // Scale 4 stretches the unit box to x from -2 to 2, so 1.5 hits. In y it still ends at 0.5, so a
  // ray at 0.8 misses.
  EXPECT_TRUE(Physics::raycast({1.5f, 0.f, 0.f}, {0.f, 0.f, 1.f}, hit));
  EXPECT_FALSE(Physics::raycast({0.f, 0.8f, 0.f}, {0.f, 0.f, 1.f}, hit));
  // With radius 0.5 the sphere reaches down to y = 0.3, below the box's top. The distance is the
  // travel of its centre, the face at 4.5 less the whole radius, while the point lies on the face.
  ASSERT_TRUE(Physics::sphereCast({0.f, 0.8f, 0.f}, 0.5f, {0.f, 0.f, 1.f}, hit));
  EXPECT_FLOAT_EQ(hit.distance, 4.f);
  EXPECT_FLOAT_EQ(hit.point.z, 4.5f);
}

TEST_F(PhysicsTest, ACharacterStopsAtTheFirstBoxAndStandsOnTheGround) {
  // The ground's top is at y = 0, and a hero centred at y = 1 counts as standing on it.
  box("ground", {0.f, -0.5f, 0.f}, {20.f, 1.f, 20.f});
  box("wall", {0.f, 1.f, 3.f}, {4.f, 2.f, 1.f});
  engine::SceneObject* hero = engine::SceneObject::create("hero");
  hero->transform().setPosition({0.f, 1.f, 0.f});
  auto* mover = hero->addComponent<engine::CharacterController>();
  EXPECT_TRUE(mover->isGrounded());
  EXPECT_EQ(mover->move({1.f, 0.f, 0.f}),
            engine::CollisionFlags::None);  // slides along the ground it stands on
  EXPECT_EQ(hero->transform().position(), Vector3(1.f, 1.f, 0.f));
  EXPECT_EQ(mover->move({0.f, 0.f, 5.f}), engine::CollisionFlags::Sides);
  // The wall's centre at 3, less its half depth, less the character's radius, less the skin gap
  // that keeps the two apart.
  EXPECT_NEAR(hero->transform().position().z, 3.f - 0.5f - 0.5f - mover->skinWidth, 1e-4);
  hero->transform().setPosition({0.f, 3.f, -5.f});
  EXPECT_FALSE(mover->isGrounded());
  // A fall of 10 would end far below the ground, which is only 1 thick, so the move has to stop on
  // the way.
  EXPECT_EQ(mover->move({0.f, -10.f, 0.f}), engine::CollisionFlags::Below);
  EXPECT_TRUE(mover->isGrounded());
}

TEST_F(PhysicsTest, MovementAxesAndTheWheel) {
  auto& queue = harness->engine().input().queue();
  queue.keyDown(engine::KeyCode::D);
  harness->step();
  EXPECT_EQ(engine::Input::getAxisRaw("Horizontal"), 1.f);
  // The raw axis jumps to 1 at once, while the smoothed one climbs 3 per second: 3/60 = 0.05 after
  // one frame, then up to a limit of 1.
  EXPECT_NEAR(engine::Input::getAxis("Horizontal"), 3.f / 60, 1e-5);
  harness->runFor(1.f);
  EXPECT_EQ(engine::Input::getAxis("Horizontal"), 1.f);
  queue.keyUp(engine::KeyCode::D);
  queue.keyDown(engine::KeyCode::LeftArrow);
  harness->step();
  EXPECT_EQ(engine::Input::getAxisRaw("Horizontal"), -1.f);
  // On a change of direction the value drops from 1 to 0 before it moves on, giving -0.05 where
  // easing back would give 0.95.
  EXPECT_NEAR(engine::Input::getAxis("Horizontal"), -3.f / 60, 1e-5);  // snapped through 0
  // Opposite keys held together cancel out.
  queue.keyDown(engine::KeyCode::W);
  queue.keyDown(engine::KeyCode::S);
  queue.scroll({0.f, 0.25f});
  harness->step();
  EXPECT_EQ(engine::Input::getAxisRaw("Vertical"), 0.f);
  EXPECT_EQ(engine::Input::getAxis("Mouse ScrollWheel"), 0.25f);
  // Scrolling is a per-frame amount, so it is gone after the next step.
  harness->step();
  EXPECT_EQ(engine::Input::getAxis("Mouse ScrollWheel"), 0.f);
  // An unknown axis reads 0 and logs an error instead of throwing.
  EXPECT_EQ(engine::Input::getAxis("Jump"), 0.f);
  EXPECT_TRUE(engine::Log::contains("Input Axis Jump is not setup.", engine::LogLevel::Error));
}

}  // namespace
