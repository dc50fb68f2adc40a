/*
 * Runs audio sources inside an engine harness that advances in steps of 1/60 s, and checks their
 * state and timing rather than the samples they produce. A test sets up a source, starts voices on
 * it and steps the harness, which moves the voices along. Results are then read from the source
 * itself or from the harness's list of audio records, which grows in the order of the calls.
 * Listener volume, listener pause and time scale are set through static functions, so they affect
 * more than a single source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioRecord;
using engine::AudioSource;
using engine::SceneObject;

namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    h.step();
  }
  AudioSource* source(const std::string& name = "Speaker") {
    auto* s = SceneObject::create(name)->addComponent<AudioSource>();
    // Switched off so that a voice starts only when a test calls play() or playOneShot().
    s->setPlayOnAwake(false);
    return s;
  }
  static std::shared_ptr<AudioClip> clip(const std::string& name, float length) {
    return std::make_shared<AudioClip>(name, length);
  }
  engine::testing::EngineHarness h;  // dt 1/60
};

TEST_F(AudioTest, MainVoiceEndsAtItsLengthUnlessItLoops) {
  struct Case {
    bool loop;
    float pitch;
    int frames;
    bool playing;
  };
  // a 0.5 s clip: 30 frames at pitch 1, 15 at pitch -2 (the sign does not matter)
  const Case cases[] = {{false, 1.f, 29, true},
                        {false, 1.f, 31, false},
                        {true, 1.f, 120, true},
                        {false, -2.f, 14, true},
                        {false, -2.f, 16, false}};
  for (const Case& c : cases) {
    AudioSource* s = source();
    s->setClip(clip("tone", 0.5f));
    s->setLoop(c.loop);
    s->setPitch(c.pitch);
    s->play();
    // The frame counts stay one away from the end, so no case rests on rounding at the very last
    // frame: 29 frames are 0.483 s and 31 are 0.517 s of a 0.5 s clip.
    h.steps(c.frames);
    EXPECT_EQ(s->isPlaying(), c.playing)
        << "loop " << c.loop << " pitch " << c.pitch << " frames " << c.frames;
    // Without this the looping source would go on playing, and adding records, during the later
    // cases.
    engine::Object::destroy(&s->sceneObject());
  }
}

TEST_F(AudioTest, TimeScaleDoesNotSlowVoices) {
  AudioSource* s = source();
  s->setClip(clip("tone", 1.f));
  s->play();
  // Scaled time now stands still, yet 30 steps must still move the voice by 30 / 60 = 0.5 s.
  engine::Time::setTimeScale(0.f);
  h.steps(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
  engine::Time::setTimeScale(1.f);
}

TEST_F(AudioTest, OneShotsKeepTheSourcePlayingUntilTheLastEnds) {
  AudioSource* s = source();
  s->setLoop(true);  // one-shots ignore it
  s->playOneShot(clip("short", 0.1f));
  s->playOneShot(clip("long", 0.3f), 0.5f);
  EXPECT_TRUE(s->isPlaying());
  // Seven frames are 0.117 s, past the short clip but not the long one. Twelve more make 19
  // frames, 0.317 s, which is past the long one too.
  h.steps(7);
  EXPECT_EQ(s->oneShotCount(), 1);
  h.steps(12);
  EXPECT_FALSE(s->isPlaying());
  ASSERT_GE(h.audio().size(), 2u);
  // Record 0 belongs to the first one-shot and record 1 to the second. Its loop flag is false
  // although the source's own loop setting is on.
  const AudioRecord& second = h.audio()[1];
  EXPECT_EQ(second.text(), "OneShot Speaker long");
  EXPECT_FALSE(second.loop);
  EXPECT_FLOAT_EQ(second.volume, 0.5f);
}

TEST_F(AudioTest, PauseHoldsEveryVoiceAndStopEndsThem) {
  AudioSource* s = source();
  s->setClip(clip("tone", 1.f));
  s->play();
  s->playOneShot(clip("fx", 1.f));
  h.steps(6);
  s->pause();
  float held = s->time();
  // Sixty frames are a whole clip length, so a voice that kept running through the pause would
  // have ended and the one-shot count would be 0.
  h.steps(60);
  EXPECT_FLOAT_EQ(s->time(), held);
  EXPECT_EQ(s->oneShotCount(), 1);
  s->unPause();
  h.step();
  EXPECT_GT(s->time(), held);
  s->stop();
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(s->oneShotCount(), 0);
}

TEST_F(AudioTest, DeactivationStopsAndInactiveSourcesDoNotAdvance) {
  AudioSource* s = source();
  s->setClip(clip("tone", 1.f));
  s->setLoop(true);
  s->play();
  // Deactivation stops the voice at once, without a step in between, and leaves a Stop record
  // naming the object and the clip.
  s->sceneObject().setActive(false);
  EXPECT_FALSE(s->isPlaying());
  EXPECT_EQ(h.audio().back().text(), "Stop Speaker tone");
  s->play();  // refused while inactive
  EXPECT_FALSE(s->isPlaying());
  EXPECT_TRUE(engine::Log::contains("inactive", engine::LogLevel::Warning));
}

TEST_F(AudioTest, PlayWithoutClipWarnsAndPlayOnAwakePlaysAtEnable) {
  source()->play();
  EXPECT_TRUE(engine::Log::contains("no clip", engine::LogLevel::Warning));

  SceneObject* o = SceneObject::create("Auto");
  // The object is inactive while the component is added, so the clip is in place before enabling
  // starts playback. This source doesn't come from the fixture's helper, so play on awake keeps
  // its default.
  o->setActive(false);
  auto* s = o->addComponent<AudioSource>();
  s->setClip(clip("theme", 2.f));
  EXPECT_FALSE(s->isPlaying());
  o->setActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioTest, AudibilityFollowsMuteAndTheListenerWithoutChangingTiming) {
  AudioSource* s = source();
  s->setClip(clip("tone", 1.f));
  s->play();
  EXPECT_TRUE(h.audio().back().audible);
  struct Case {
    bool mute;
    float listenerVolume;
    bool listenerPaused;
    bool audible;
  };
  // Each row sets all three switches, so no row depends on the one before. The last keeps the
  // volume at 0.3 to show that the listener's pause alone is enough to silence a source.
  const Case cases[] = {{false, 1.f, false, true},
                        {true, 1.f, false, false},
                        {false, 0.f, false, false},
                        {false, 0.3f, true, false}};
  for (const Case& c : cases) {
    s->setMute(c.mute);
    AudioListener::setVolume(c.listenerVolume);
    AudioListener::setPause(c.listenerPaused);
    EXPECT_EQ(s->audible(), c.audible);
  }
  AudioListener::setVolume(1.f);
  AudioListener::setPause(false);
  s->setMute(false);
  h.steps(30);
  EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
}

TEST_F(AudioTest, RecorderStampsFrameObjectClipAndSettings) {
  AudioSource* s = source("Music");
  s->setClip(clip("theme", 10.f));
  s->setLoop(true);
  s->setPitch(1.5f);
  s->setVolume(0.2f);
  s->play();
  AudioListener::setVolume(0.f);
  s->setMute(true);
  auto records = h.audio();
  // Three records mean that the loop, pitch and volume setters left none before play(). Their
  // values appear in the Play record instead.
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].frame, h.engine().timeState().frameCount);
  EXPECT_EQ(records[0].text(), "Play Music theme");
  EXPECT_TRUE(records[0].loop);
  EXPECT_FLOAT_EQ(records[0].pitch, 1.5f);
  EXPECT_FLOAT_EQ(records[0].volume, 0.2f);
  EXPECT_TRUE(records[0].audible);
  EXPECT_EQ(records[1].kind, AudioRecord::Kind::ListenerVolume);
  EXPECT_FLOAT_EQ(records[1].volume, 0.f);
  EXPECT_EQ(records[2].kind, AudioRecord::Kind::Mute);
  EXPECT_TRUE(records[2].mute);
  EXPECT_FALSE(records[2].audible);
}

TEST_F(AudioTest, OnlyOneListenerPerObject) {
  SceneObject* o = SceneObject::create("Ears");
  EXPECT_NE(o->addComponent<AudioListener>(), nullptr);
  // A second listener on the same object is refused with a null pointer, so callers have to check
  // the result.
  EXPECT_EQ(o->addComponent<AudioListener>(), nullptr);
}

}  // namespace
