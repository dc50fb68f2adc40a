// The pooled UI effects: the particle effect's length and end, the rising amount text, and the guide's
// pulsing pointers with their early and their normal ends.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "UiFixture.h"
#include "app/RegisterAll.h"
#include "core/EventDispatcher.h"
#include "engine/asset/Assets.h"
#include "engine/asset/Sprite.h"
#include "engine/template/TemplatePool.h"
#include "engine/time/Time.h"
#include "ui/UIFXClickMapModel.h"
#include "ui/UIFXUnlockBatteryTipModel.h"
#include "ui/UIFxEffectModel.h"
#include "ui/UIMoneyFxModel.h"

namespace quarnfell_test {
namespace {

// Effects come from the shared template pool and mostly go back there at their end instead of
// being destroyed, so the tests may go on using a raw pointer after an effect has finished.
class UIFxModelsTest : public UiFixture {
 protected:
  UIFxModelsTest() {
    // Runs before any effect is spawned, because the templates name their components by type.
    RegisterGameComponents();
    // The stream can last 0.2 + 1 + 2 = 3.2 s, taking the upper end of each range. The burst emits
    // at rate 0, so its duration is left out and it counts 1.5 s, not 2.5.
    files.write("Fx/Particles.template.json", R"({"format": 1, "root": {"name": "Particles", "layer": "UI",
      "rect": {}, "components": [{"type": "UIFxEffectModel"}],
      "children": [
        {"name": "stream", "components": [{"type": "ParticleSystem", "fields": {"main": {"loop": false,
          "duration": 1, "startDelay": {"min": 0.1, "max": 0.2}, "startLifetime": {"min": 1, "max": 2}},
          "emission": {"rateOverTime": 10}}}]},
        {"name": "burst", "components": [{"type": "ParticleSystem", "fields": {"main": {"loop": false,
          "duration": 1, "startLifetime": {"min": 1.5, "max": 1.5}}, "emission": {"rateOverTime": 0}}}]}]}})");
    files.write("Fx/Money.template.json",
                R"({"format": 1, "root": {"name": "Money", "layer": "UI", "rect": {},
      "components": [{"type": "UIMoneyFxModel"}],
      "children": [{"name": "bg", "rect": {}, "children": [{"name": "txt", "rect": {},
        "components": [{"type": "Text"}], "children": [{"name": "icon", "rect": {}, "components": [{"type": "Image"}]}]}]}]}})");
    for (const char* kind : {"UIFXClickMapModel", "UIFXUnlockBatteryTipModel"})
      files.write(std::string("Fx/") + kind + ".template.json",
                  std::string(R"({"format": 1, "root": {"name": "Pointer", "layer": "UI", "rect": {},
                    "components": [{"type": "Image"}, {"type": ")") +
                      kind + R"(", "fields": {"_image": {"ref": "", "component": "Image"}}}]}})");
  }
  template <class T>
  T* Take(const char* path) {
    // Gives null both when the template cannot be spawned and when its root lacks the component
    // asked for.
    engine::SceneObject* o = engine::TemplatePool::shared().spawn(path, ui().FxRoot());
    return o ? o->getComponent<T>() : nullptr;
  }
  static bool Pooled(engine::Component* c) {
    return engine::TemplatePool::shared().isFree(&c->sceneObject());
  }
  // std::any gives a value back only as the exact type stored, so the handle type is spelled out
  // here; for the same reason the tests wrap their lambdas in std::function<void()>.
  std::any FxRootArg() {
    return engine::Handle<engine::RectTransform>(ui().FxRoot()->sceneObject().rectTransform());
  }
};

TEST_F(UIFxModelsTest, AParticleEffectLastsItsLongestSystemAndCallsBackOnce) {
  auto* fx = Take<UIFxEffectModel>("Fx/Particles");
  ASSERT_NE(fx, nullptr);
  int ended = 0;
  // The last two values are the loop flag and the length; with -1 the effect works its length out
  // from its particle systems.
  fx->Init({FxRootArg(), std::function<void()>([&ended] { ++ended; }), false, -1.f});
  EXPECT_FLOAT_EQ(fx->MaxTime(), 3.2f) << "delay 0.2 + duration 1 + lifetime 2; the burst lasts 1.5";
  // At half speed the 6.3 s make 3.15 s, just short of 3.2, and the further 0.2 s bring it to
  // 3.25.
  engine::Time::setTimeScale(0.5f);
  RunFor(6.3f);  // 3.15 s of scaled time
  EXPECT_EQ(ended, 0);
  RunFor(0.2f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Pooled(fx));
  RunFor(2.f);
  EXPECT_EQ(ended, 1);
}

// Quarter seconds are exact in binary, so the countdown lands on 0 itself.
TEST_F(UIFxModelsTest, AnEffectWhoseCountdownLandsOnZeroEndsOnce) {
  auto* fx = Take<UIFxEffectModel>("Fx/Particles");
  ASSERT_NE(fx, nullptr);
  int ended = 0;
  // The given length of 0.5 s replaces the computed 3.2. Two steps of 0.25 take it to exactly 0,
  // which must already count as the end, and the third step must not end it again.
  fx->Init({std::any(), std::function<void()>([&ended] { ++ended; }), false, 0.5f});
  harness().step(0.25f);
  EXPECT_EQ(ended, 0);
  harness().step(0.25f);
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Pooled(fx));
  harness().step(0.25f);
  EXPECT_EQ(ended, 1);
}

TEST_F(UIFxModelsTest, ALoopingOrZeroTimeEffectWaitsForItsStop) {
  // The first case loops with a length of 5 s, the second does not loop but has length 0. Waiting
  // 8 s outlasts both, so only Stop can have ended them.
  for (float time : {5.f, 0.f}) {
    auto* fx = Take<UIFxEffectModel>("Fx/Particles");
    int ended = 0;
    fx->Init({std::any(), std::function<void()>([&ended] { ++ended; }), time != 0.f, time});
    RunFor(8.f);
    EXPECT_EQ(ended, 0) << time;
    fx->Stop();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(Pooled(fx));
  }
}

TEST_F(UIFxModelsTest, TheAmountTextRisesAndFadesAndStartsOverWhenReused) {
  auto* fx = Take<UIMoneyFxModel>("Fx/Money");
  ASSERT_NE(fx, nullptr);
  // The 42 stands where a sprite is expected. The text starts 200 above the position passed in,
  // here the origin.
  fx->Init({FxRootArg(), engine::Vector3(), std::string("-20"), 42});
  auto* icon = fx->transform().find("bg/txt/icon")->sceneObject().getComponent<engine::Image>();
  EXPECT_EQ(icon->sprite(), nullptr) << "anything but a sprite clears the icon";
  EXPECT_TRUE(fx->transform().localPosition() == engine::Vector3(0.f, 200.f, 0.f));
  RunFor(0.3f);
  EXPECT_TRUE(fx->IsRunning());
  EXPECT_GT(fx->sceneObject().rectTransform()->anchoredPosition().y, 200.f);

  // Starts the second run 0.3 s into the first, on the same object and without a trip through the
  // pool.
  fx->Init({FxRootArg(), engine::Vector3(), std::string("-50"), 42});
  auto* txt = fx->transform().find("bg/txt")->sceneObject().getComponent<engine::Text>();
  EXPECT_EQ(txt->text(), "-50");
  EXPECT_TRUE(fx->transform().localPosition() == engine::Vector3(0.f, 200.f, 0.f));
  // Now 0.7 s after the first start but only 0.4 s into the second run. A run is over by 0.7 s, so
  // a leftover end of the first would have pooled the object by now.
  RunFor(0.4f);
  EXPECT_FALSE(Pooled(fx)) << "the first run's end does not cut the second short";
  RunFor(0.3f);
  EXPECT_FALSE(fx->IsRunning());
  EXPECT_TRUE(Pooled(fx));
}

TEST_F(UIFxModelsTest, TheMapPointerLeavesAtOnceWhenTheMapIsTapped) {
  auto* pointer = Take<UIFXClickMapModel>("Fx/UIFXClickMapModel");
  ASSERT_NE(pointer, nullptr);
  int ended = 0;
  pointer->Init({engine::Vector3(), FxRootArg(), std::function<void()>([&ended] { ++ended; })});
  RunFor(2.f);
  EXPECT_TRUE(pointer->IsPulsing());
  BaseEventArgs tapped(EnumEventType::Event_Guide_ClickMap);
  EventDispatcher::Instance()->TriggerEvent(tapped);
  EXPECT_TRUE(Pooled(pointer));
  EXPECT_FALSE(pointer->IsPulsing());
  // Outlasts the pointer's full 10.3 s, so an end step still pending would show up as a callback
  // or as a second return to the pool.
  RunFor(12.f);
  EXPECT_EQ(ended, 0) << "an early leave has no end step";
  EXPECT_EQ(engine::TemplatePool::shared().counts().doubleReturns, 0);
}

TEST_F(UIFxModelsTest, APointerEndsAfterItsPulsesOrWhenSentBack) {
  auto* pointer = Take<UIFXClickMapModel>("Fx/UIFXClickMapModel");
  int ended = 0;
  pointer->Init({engine::Vector3(), FxRootArg(), std::function<void()>([&ended] { ++ended; })});
  // The full run takes 0.3 + 10 x 1 = 10.3 s; the two waits stop at 10.2 and 10.4.
  RunFor(10.2f);
  EXPECT_EQ(ended, 0);
  RunFor(0.2f);  // 0.3 s pause and ten pulses of 1 s
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(Pooled(pointer));

  auto* tip = Take<UIFXUnlockBatteryTipModel>("Fx/UIFXUnlockBatteryTipModel");
  tip->Init({engine::Vector3(), FxRootArg(), std::function<void()>([&ended] { ++ended; })});
  BaseEventArgs back(EnumEventType::None);
  // The handler is called directly, without the dispatcher. The counter is shared with the first
  // pointer, so it goes from 1 to 2.
  tip->GameBack(back);
  EXPECT_EQ(ended, 2) << "sent back: the end step runs at once";
  EXPECT_FALSE(Pooled(tip)) << "the unlock pointer stays out of the pool at its end";
}

}  // namespace
}  // namespace quarnfell_test
