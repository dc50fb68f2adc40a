/*
 * Checks which device calls VibrationCtrl makes, using a haptics double that records each call as
 * text. The double is installed before a test first asks for the controller, because creating the
 * controller already sends a prepare call. Tests then trigger vibrations and compare the recorded
 * texts, clearing the list where earlier calls would get in the way.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/VibrationCtrl.h"
#include "device/HapticsDouble.h"
#include "engine/testing/EngineHarness.h"

using Foundation::Shockproofness;
using Foundation::VibrationCtrl;

namespace {

class VibrationCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override { device::setHaptics(fake); }
  // Takes the double off the device layer, so later tests do not record into it.
  void TearDown() override { device::setHaptics(nullptr); }
  engine::testing::EngineHarness h;
  std::shared_ptr<device::HapticsDouble> fake = std::make_shared<device::HapticsDouble>();
};

TEST_F(VibrationCtrlTest, CreationPreparesAndTheGameLengthsReachTheDevice) {
  VibrationCtrl::Instance()->TriggerVibrate(1500, 250);
  VibrationCtrl::Instance()->TriggerVibrate(80, 160);
  VibrationCtrl::Instance()->VibrationStrength(100, 110);
  // The first entry comes from creating the controller in the first Instance() call. The number
  // pairs arrive unchanged, and both methods end in the same device call.
  EXPECT_EQ(fake->texts(), (std::vector<std::string>{"prepare", "vibrate(1500,250)", "vibrate(80,160)",
                                                     "vibrate(100,110)"}));
}

TEST_F(VibrationCtrlTest, StrengthKindsDispatchToTheirEffect) {
  VibrationCtrl* v = VibrationCtrl::Instance();
  // Removes the prepare call recorded on creation.
  fake->clear();
  // None, Default and a number outside the enumeration all fall back to the default vibration.
  const std::pair<Shockproofness, const char*> cases[] = {
      {Shockproofness::None, "vibrateDefault"},
      {Shockproofness::LightImpact, "haptic(LightImpact)"},
      {Shockproofness::MediumImpact, "haptic(MediumImpact)"},
      {Shockproofness::HeavyImpact, "haptic(HeavyImpact)"},
      {Shockproofness::Success, "haptic(Success)"},
      {Shockproofness::Warning, "haptic(Warning)"},
      {Shockproofness::Failure, "haptic(Failure)"},
      {Shockproofness::Default, "vibrateDefault"},
      {static_cast<Shockproofness>(42), "vibrateDefault"},
  };
  for (auto [kind, expected] : cases) {
    fake->clear();
    v->VibrationStrength(kind);
    ASSERT_EQ(fake->texts().size(), 1u);
    EXPECT_EQ(fake->texts()[0], expected) << static_cast<int>(kind);
  }
  fake->clear();
  v->TriggerSelection();
  EXPECT_EQ(fake->texts(), std::vector<std::string>{"haptic(Selection)"});
}

// Replaces one trigger and calls no device, which shows whether dispatch by kind uses the virtual
// method.
class QuietSuccess : public VibrationCtrl {
 public:
  void TriggerSuccess() override { ++replaced; }
  int replaced = 0;
};

TEST_F(VibrationCtrlTest, KindDispatchGoesThroughTheOverridableTriggers) {
  auto* o = engine::SceneObject::create("Custom");
  auto* v = o->addComponent<QuietSuccess>();
  fake->clear();
  v->VibrationStrength(Shockproofness::Success);
  EXPECT_EQ(v->replaced, 1);
  // Had the dispatch gone straight to the device, a haptic(Success) entry would be here and the
  // counter would still be 0.
  EXPECT_TRUE(fake->texts().empty());
}

TEST_F(VibrationCtrlTest, DisablingReleasesTheHapticEngine) {
  VibrationCtrl* v = VibrationCtrl::Instance();
  EXPECT_TRUE(fake->prepared());
  // The release is expected at once, without stepping a frame.
  v->setEnabled(false);
  EXPECT_FALSE(fake->prepared());
  EXPECT_EQ(fake->texts().back(), "release");
}

}  // namespace
