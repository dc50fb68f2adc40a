// The small template widgets and the sprite animations, each on an object made for it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/asset/Sprite.h"
#include "engine/asset/Texture2D.h"
#include "engine/particles/ParticleRenderer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "ui/SmallWidgets.h"
#include "ui/UGUISpriteAnimation.h"

namespace quarnfell_test {
namespace {

// Makes objects under UIContent for the widgets. Most tests create them inactive, fill in the
// fields and then activate them, so the component finds its settings when it wakes.
class SmallWidgetsTest : public UiFixture {
 protected:
  engine::SceneObject* Make(const std::string& name, bool active = true) {
    engine::SceneObject* o = engine::SceneObject::create(name, ui().UIContent(), true);
    o->setActive(active);
    return o;
  }
  // Frames of distinct widths, so the image's native size tells which one it shows.
  static std::vector<std::shared_ptr<engine::Sprite>> Frames(int n) {
    std::vector<std::shared_ptr<engine::Sprite>> out;
    for (int i = 0; i < n; ++i) {
      auto t = std::make_shared<engine::Texture2D>(10 + i, 10);
      out.push_back(engine::Sprite::create(t, engine::Rect(0.f, 0.f, 10.f + static_cast<float>(i), 10.f),
                                           engine::Vector2(0.5f, 0.5f)));
    }
    return out;
  }
  // Compares sprites by identity and gives the frame's position, or -1 while the image shows none
  // of them.
  static int Shown(const engine::Image& image, const std::vector<std::shared_ptr<engine::Sprite>>& frames) {
    for (size_t i = 0; i < frames.size(); ++i)
      if (image.sprite() == frames[i]) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(SmallWidgetsTest, TheLoadingBlockerCountsShowsAndHides) {
  engine::SceneObject* o = Make("Blocker", false);
  auto* blocker = o->addComponent<Tarnwick::LoadingBlocker>();
  engine::SceneObject* cover = Make("Cover");
  blocker->_blocker = engine::Handle<engine::SceneObject>(cover);
  o->setActive(true);
  // The cover was made active, so waking the blocker must have hidden it.
  EXPECT_FALSE(cover->activeSelf());
  EXPECT_EQ(Tarnwick::LoadingBlocker::Instance(), blocker);
  struct Step {
    int shows;
    int hides;
    bool force;
    int flag;
    bool shown;
  };
  // The count carries over from step to step. Two shows and one hide leave 1, the next hide
  // reaches 0, a further hide stays at 0 instead of going to -1, and a forced hide drops a count
  // of 3 straight to 0.
  const Step steps[] = {
      {2, 1, false, 1, true}, {0, 1, false, 0, false}, {0, 1, false, 0, false}, {3, 1, true, 0, false}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.shows; ++i) blocker->Show();
    for (int i = 0; i < s.hides; ++i) blocker->Hide(s.force);
    EXPECT_EQ(Tarnwick::LoadingBlocker::Flag(), s.flag);
    EXPECT_EQ(cover->activeSelf(), s.shown);
  }
}

TEST_F(SmallWidgetsTest, TheWidgetsDoWhatTheirTemplatesAsk) {
  // SetActiveEx hides far away and comes back where it was made.
  engine::SceneObject* far = Make("Far", false);
  // Set before activation, so this is the place the component has to come back to.
  far->transform().setLocalPosition({12.f, 34.f, 0.f});
  auto* setActive = far->addComponent<Skelmor::SetActiveEx>();
  far->setActive(true);
  setActive->SetActive(false);
  EXPECT_EQ(far->transform().localPosition(), engine::Vector3(10000.f, 10000.f, 0.f));
  setActive->SetActive(true);
  EXPECT_EQ(far->transform().localPosition(), engine::Vector3(12.f, 34.f, 0.f));

  // CustomSlider: values are limited to the enabled maximum.
  auto* slider = Make("Slider")->addComponent<CustomSlider>();
  std::vector<float> limits;
  slider->onEnableMaxValueChange.addListener([&](float v) { limits.push_back(v); });
  slider->SetEnableMaxValue(0.6f);
  // 0.9 is above the enabled maximum of 0.6 and is cut down to it. The listener hears of the
  // maximum once and not of the value.
  slider->setValue(0.9f);
  EXPECT_FLOAT_EQ(slider->value(), 0.6f);
  EXPECT_EQ(limits, std::vector<float>({0.6f}));

  // SpriteAsset: by name, else a warning.
  auto* sprites = Make("Sprites")->addComponent<SpriteAsset>();
  auto frames = Frames(2);
  sprites->SpriteAssetInfos = {{1, "a", frames[0]}, {2, "b", frames[1]}};
  EXPECT_EQ(sprites->GetSpriteByName("b"), frames[1]);
  EXPECT_EQ(sprites->GetSpriteByName("c"), nullptr);
  bool warned = false;
  // The warning quotes the name that was asked for, so the search is for the whole text with "c"
  // in it.
  for (const engine::LogEntry& e : engine::Log::recorded())
    warned |= e.text == "没有找到Name为:c对应的Sprite!";
  EXPECT_TRUE(warned);

  // Rotations on scaled time.
  auto* rotate = Make("Rotate")->addComponent<SelfRotate>();
  Make("Spin")->addComponent<UIAutoRotation>();
  // Lets both components start before the half second is measured.
  h->step();
  h->runFor(0.5f);
  // 180 degrees a second make 3 degrees in a frame of 1/60 s, so the tolerance allows for one
  // frame more or less.
  EXPECT_NEAR(rotate->transform().localEulerAngles().z, 90.f, 3.1f);
  // Angles read from 0 to 360, so a turn of -100 degrees shows as 260.
  EXPECT_NEAR(Find("UICanvas/UIContent/Spin")->transform().localEulerAngles().z, 260.f, 3.4f);
  engine::Time::setTimeScale(0.f);
  const float still = rotate->transform().localEulerAngles().z;
  h->runFor(0.5f);
  EXPECT_FLOAT_EQ(rotate->transform().localEulerAngles().z, still);
}

TEST_F(SmallWidgetsTest, ParticlesKeepTheirOffsetFromTheCanvasOrder) {
  engine::SceneObject* panel = Make("Panel", false);
  auto* canvas = panel->addComponent<engine::Canvas>();
  canvas->setOverrideSorting(true);
  canvas->setSortingOrder(5);
  engine::SceneObject* fx = engine::SceneObject::create("Fx", &panel->transform(), true);
  fx->addComponent<engine::ParticleSystem>();
  auto* renderer = fx->getComponent<engine::ParticleRenderer>();
  // The particle system may have brought its own renderer; a second one would leave it unclear
  // which of them the sorter moves.
  if (!renderer) renderer = fx->addComponent<engine::ParticleRenderer>();
  renderer->setSortingOrder(7);
  // Added once both orders are set, so the offset to keep is 7 - 5 = 2, and a canvas order of 20
  // must give 22.
  panel->addComponent<ParticleOrderAutoSorter>();
  panel->setActive(true);
  h->step();
  canvas->setSortingOrder(20);
  h->step();
  EXPECT_EQ(renderer->sortingOrder(), 22);
}

TEST_F(SmallWidgetsTest, ToggleObjectsFollowTheToggle) {
  engine::SceneObject* o = Make("Toggle", false);
  auto* toggle = o->addComponent<engine::Toggle>();
  // Set silently, so the first change the objects hear of is the one made below.
  toggle->setIsOnWithoutNotify(false);
  auto* objects = o->addComponent<UGUIToggleObjects>();
  engine::SceneObject* on = Make("On");
  engine::SceneObject* off = Make("Off", false);
  objects->activate = {engine::Handle<engine::SceneObject>(on)};
  // The second entry is an empty handle, which has to be passed over without harm.
  objects->deactivate = {engine::Handle<engine::SceneObject>(off), {}};
  o->setActive(true);
  // Both objects began in the opposite state, so this shows that activation alone applies the
  // toggle's current value.
  EXPECT_FALSE(on->activeSelf());
  EXPECT_TRUE(off->activeSelf());
  toggle->setIsOn(true);
  EXPECT_TRUE(on->activeSelf());
  EXPECT_FALSE(off->activeSelf());
  objects->setEnabled(false);
  toggle->setIsOn(false);
  EXPECT_TRUE(on->activeSelf()) << "a disabled component ignores changes";
}

TEST_F(SmallWidgetsTest, ABackwardAnimationWithoutLoopStopsAndReplaysFromTheEnd) {
  engine::SceneObject* o = Make("Anim", false);
  auto* image = o->addComponent<engine::Image>();
  auto* anim = o->addComponent<PelkFramework::UGUISpriteAnimation>();
  auto frames = Frames(4);
  anim->frames = frames;
  // A negative rate plays the frames backwards. Without a loop, a run that begins on frame 0 is
  // already at its end, so it stops there.
  anim->framerate = -10;
  anim->loop = false;
  o->setActive(true);
  h->step();
  EXPECT_EQ(Shown(*image, frames), 0);
  h->runFor(0.2f);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(Shown(*image, frames), 0);

  anim->Play();
  // Seeded straight after Play, before any frame passes, so the list shows that the replay begins
  // at the last frame.
  std::vector<int> seen{Shown(*image, frames)};
  // The limit of 60 frames makes an animation that never stops fail the test instead of hanging
  // it.
  for (int frame = 0; frame < 60 && anim->isPlaying(); ++frame) {
    h->step();
    if (Shown(*image, frames) != seen.back()) seen.push_back(Shown(*image, frames));
  }
  EXPECT_EQ(seen, std::vector<int>({3, 2, 1, 0}));
  EXPECT_FALSE(anim->isPlaying());
}

TEST_F(SmallWidgetsTest, ARateOfZeroHoldsAndNoImageDisables) {
  engine::SceneObject* held = Make("Held", false);
  auto* image = held->addComponent<engine::Image>();
  auto* anim = held->addComponent<PelkFramework::UGUISpriteAnimation>();
  auto frames = Frames(3);
  anim->frames = frames;
  // A rate of zero keeps the first frame up for the whole second.
  anim->framerate = 0;
  held->setActive(true);
  h->runFor(1.f);
  EXPECT_EQ(Shown(*image, frames), 0);

  engine::SceneObject* bare = Make("Bare", false);
  // This object has no Image to draw on, so the animation must not be playing after its first
  // frame.
  auto* lonely = bare->addComponent<PelkFramework::UGUISpriteAnimation>();
  lonely->frames = frames;
  bare->setActive(true);
  h->step();
  EXPECT_FALSE(lonely->isPlaying());
}

TEST_F(SmallWidgetsTest, AFloatRateAnimationLoopsOnScaledTimeAtMostOneFramePerFrame) {
  engine::SceneObject* o = Make("Anim", false);
  auto* image = o->addComponent<engine::Image>();
  auto* anim = o->addComponent<UGUISpriteAnimation>();
  auto frames = Frames(3);
  anim->SpriteFrames = frames;
  anim->FPS = 5.f;
  anim->Loop = true;
  anim->AutoPlay = true;
  o->setActive(true);
  std::vector<int> seen;
  for (int frame = 0; frame < 80; ++frame) {
    h->step();
    const int now = Shown(*image, frames);
    // Records changes only. Until the first change the image shows none of the frames, so -1 is
    // skipped and the record begins at 1, not 0.
    if (now >= 0 && (seen.empty() || seen.back() != now)) seen.push_back(now);
  }
  // 80 frames of 1/60 s: a change every 13 frames (just over 0.2 s), six changes.
  EXPECT_EQ(seen, std::vector<int>({1, 2, 0, 1, 2, 0}));
  engine::Time::setTimeScale(0.f);
  const int frozen = Shown(*image, frames);
  h->runFor(1.f);
  EXPECT_EQ(Shown(*image, frames), frozen);
  anim->PlayReverse();
  anim->Stop();
  // Stopping goes back to the first frame even after a reversed start.
  EXPECT_EQ(Shown(*image, frames), 0);
  EXPECT_FALSE(anim->IsPlaying);
}

}  // namespace
}  // namespace quarnfell_test
