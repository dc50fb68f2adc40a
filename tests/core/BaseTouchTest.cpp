/*
 * Plays finger presses, moves and releases through the engine harness and checks which began,
 * moved and ended calls reach a BaseTouch component. TouchJournal turns the calls into strings, so
 * comparing one list checks their order, their positions and the absence of extra ones. The
 * fixture steps its component once before a test starts, while the listener test makes a second
 * one and steps it itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BaseTouch.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

using engine::Vector2;
using engine::Vector3;

namespace {

class TouchJournal : public Foundation::BaseTouch {
 public:
  std::vector<std::string> calls;
  void OnTouchBegan(Vector3 p) override { note("began", p); }
  void OnTouchMoved(Vector3 p) override { note("moved", p); }
  void OnTouchEnded(Vector3 p) override { note("ended", p); }

 private:
  // Cuts the coordinates to whole numbers and adds a "z" when the depth is not zero, so {100, 200,
  // 0} gives "began@100,200" and a stray depth breaks the comparison.
  void note(const char* what, Vector3 p) {
    calls.push_back(std::string(what) + "@" + std::to_string(static_cast<int>(p.x)) + "," +
                    std::to_string(static_cast<int>(p.y)) + (p.z == 0.f ? "" : "z"));
  }
};

class BaseTouchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    touch = engine::SceneObject::create("Deck")->addComponent<TouchJournal>();
    h.step();
  }
  engine::InputQueue& q() { return *engine::Input::queue(); }
  engine::testing::EngineHarness h;
  TouchJournal* touch = nullptr;
};

TEST_F(BaseTouchTest, OneFingerReportsBeganMovedEndedAndRestingIsSilent) {
  h.press({100, 200});
  h.step();  // resting
  h.moveTo({150, 220});
  h.release({160, 230});
  h.step();
  EXPECT_EQ(touch->calls, (std::vector<std::string>{"began@100,200", "moved@150,220", "ended@160,230"}));
}

TEST_F(BaseTouchTest, SecondFingerSilencesUntilOneRemainsWhichNeverReportsBegan) {
  h.press({100, 200}, 0);
  h.press({500, 600}, 1);
  // Yields no "moved@110,200": while two fingers are down, the first one is silent too.
  h.moveTo({110, 200}, 0);
  h.release({500, 600}, 1);  // two listed in the frame it ends
  h.step();                  // one left, resting
  h.moveTo({120, 200}, 0);
  h.release({120, 200}, 0);
  EXPECT_EQ(touch->calls, (std::vector<std::string>{"began@100,200", "moved@120,200", "ended@120,200"}));
}

TEST_F(BaseTouchTest, CancelledTouchReportsNoEnd) {
  h.press({10, 20});
  q().touchCancel(0);
  h.steps(2);
  EXPECT_EQ(touch->calls, std::vector<std::string>{"began@10,20"});
}

TEST_F(BaseTouchTest, StartReplacesListenersWithTheOwnHandlers) {
  auto* late = engine::SceneObject::create("Late")->addComponent<TouchJournal>();
  // Both are added before this component's first frame, so the count of 1 after the step shows
  // they were replaced, not joined.
  late->onTouchBegan.Add([](Vector3) {});
  late->onTouchBegan.Add([](Vector3) {});
  h.step();
  EXPECT_EQ(late->onTouchBegan.Count(), 1);
  late->onTouchBegan.Invoke({1, 2, 0});
  EXPECT_EQ(late->calls, std::vector<std::string>{"began@1,2"});
}

}  // namespace
