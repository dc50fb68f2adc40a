/*
 * Plays sounds through the audio controller on a simulated clock and checks both the state of its
 * sources and the engine's record of what was played. Clips come from a stub loader with known
 * lengths, so running the harness for a given time decides which sounds have ended. The tests
 * cover background music, the single and multiple channels, the pool of 2D sources and the sources
 * attached to scene objects. Switches, channel volumes and fades act across these, and several
 * changes only reach the sources on the next Update.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/PelkFramework/AudioCtrl.h"
#include "core/PelkFramework/TimerManager.h"
#include "core/Timer.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"
#include "engine/time/Time.h"

using engine::AudioClip;
using engine::AudioListener;
using engine::AudioRecord;
using PelkFramework::AudioCtrl;

namespace {

// Starts the controller with effects switched on and a loader that counts lookups per name. The
// harness is a member, so the engine already exists when SetUp asks for the singletons.
class AudioCtrlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    Foundation::Timer::Instance();  // drives the framework timers every frame
    audio = AudioCtrl::Instance();
    audio->clipLoader = [this](const std::string& name) -> std::shared_ptr<AudioClip> {
      ++lookups[name];
      if (name == "missing") return nullptr;
      // Effects last 0.5 s, so a run of 0.6 s outlasts them. The theme lasts 30 s and is still
      // playing after the longer fade tests.
      return std::make_shared<AudioClip>(name, name == "theme" ? 30.f : 0.5f);
    };
    audio->Init();
    audio->SwitchOtherAudio(true);  // what the launcher does for a player with effects on
  }
  // Searches from the newest record back and gives null if there is none of that kind. The pointer
  // refers into the vector, so use it before another record is added.
  static const AudioRecord* lastOf(const std::vector<AudioRecord>& records, AudioRecord::Kind kind) {
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      if (it->kind == kind) return &*it;
    }
    return nullptr;
  }
  engine::testing::EngineHarness h;
  AudioCtrl* audio = nullptr;
  std::map<std::string, int> lookups;
};

TEST_F(AudioCtrlTest, OverlappingEffectsGrowThePoolAndLaterOnesReuseIdleSources) {
  audio->PlaySingleSound2D("boom", false, 1.f);
  audio->PlaySingleSound2D("boom", false, 1.f);
  // Each sound starts while the earlier ones are still playing, so each needs a source of its own.
  // After 0.6 s all three are idle, and the fourth sound takes the first one instead of adding
  // another.
  audio->PlaySingleSound2D("zap", false, 1.f);
  ASSERT_EQ(audio->singleAudio2D().size(), 3u);
  EXPECT_EQ(audio->singleAudio2D()[0]->audioSource->name(), "SingleAudio2DAudio");
  EXPECT_EQ(audio->singleAudio2D()[0]->audioSource->transform().parent(), &audio->root()->transform());
  h.runFor(0.6f);
  audio->PlaySingleSound2D("zap", false, 1.f);
  EXPECT_EQ(audio->singleAudio2D().size(), 3u);
  EXPECT_TRUE(audio->singleAudio2D()[0]->audioSource->isPlaying());
  EXPECT_EQ(h.audio().back().text(), "OneShot SingleAudio2DAudio zap");
}

TEST_F(AudioCtrlTest, EndOfPlayTimerReleasesThePlayer) {
  audio->PlaySingleSound2D("boom", false, 1.f);
  auto player = audio->singleAudio2D()[0];
  // An id of -1 means that no end-of-play timer is pending. When the 0.5 s clip has run out, the
  // timer resets the id and clears the clip, and no live timer is left behind.
  EXPECT_NE(player->timerId, -1);
  h.runFor(0.6f);
  EXPECT_EQ(player->timerId, -1);
  EXPECT_EQ(player->audioSource->clip(), nullptr);
  EXPECT_EQ(PelkFramework::TimerManager::Instance()->LiveCount(), 0);
}

TEST_F(AudioCtrlTest, StopSingleSound2DStopsOnlyThatClipAndCancelsItsTimer) {
  audio->PlaySingleSound2D("boom", false, 1.f);
  audio->PlaySingleSound2D("zap", false, 1.f);
  audio->StopSingleSound2D("boom");
  EXPECT_FALSE(audio->singleAudio2D()[0]->audioSource->isPlaying());
  // The timer has to go with the sound; otherwise it could fire later on a source that has been
  // reused.
  EXPECT_EQ(audio->singleAudio2D()[0]->timerId, -1);
  EXPECT_TRUE(audio->singleAudio2D()[1]->audioSource->isPlaying());
}

TEST_F(AudioCtrlTest, EffectSwitchMutesPoolAndNewSourcesButNotMusic) {
  audio->PlayBackgroundMusic("theme", true, 1.f);
  audio->PlaySingleSound2D("boom", false, 1.f);
  audio->SwitchOtherAudio(false);
  EXPECT_TRUE(audio->singleAudio2D()[0]->audioSource->mute());
  EXPECT_FALSE(audio->backgroundAudio()->mute());
  audio->PlaySingleSound2D("zap", false, 1.f);  // needs a new pool source
  ASSERT_EQ(audio->singleAudio2D().size(), 2u);
  // The switch must be remembered by the controller as well as applied to existing sources, since
  // this source was created after it was turned off.
  EXPECT_FALSE(lastOf(h.audio(), AudioRecord::Kind::OneShot)->audible);
  audio->SwitchOtherAudio(true);
  // Lets both sources go idle, so the next sound reuses one that was muted and shows that the
  // switch restored it.
  h.runFor(0.6f);
  audio->PlaySingleSound2D("zap", false, 1.f);
  EXPECT_TRUE(lastOf(h.audio(), AudioRecord::Kind::OneShot)->audible);
}

// Stands apart from the fixture because SetUp there turns effects on, and this case needs the
// state straight after Init.
TEST(AudioCtrlStartUp, EffectsStaySilentUntilTheSavedSwitchIsApplied) {
  engine::testing::EngineHarness h;
  AudioCtrl* audio = AudioCtrl::Instance();
  audio->clipLoader = [](const std::string& n) { return std::make_shared<AudioClip>(n, 0.5f); };
  audio->Init();
  audio->PlaySingleSound2D("boom", false, 1.f);
  EXPECT_FALSE(h.audio().back().audible);
}

TEST_F(AudioCtrlTest, MasterSwitchSilencesEverythingAndRestoresIt) {
  audio->PlayBackgroundMusic("theme", true, 1.f);
  audio->PlaySingleSound2D("boom", false, 1.f);
  audio->SwitchAudioListener(false);
  // The master switch works on the listener's volume, so one change silences music and effects
  // together.
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.f);
  EXPECT_FALSE(audio->backgroundAudio()->audible());
  EXPECT_FALSE(audio->singleAudio2D()[0]->audioSource->audible());
  audio->SwitchAudioListener(true);
  EXPECT_TRUE(audio->backgroundAudio()->audible());
  EXPECT_TRUE(audio->singleAudio2D()[0]->audioSource->audible());
  EXPECT_EQ(lastOf(h.audio(), AudioRecord::Kind::ListenerVolume)->volume, 1.f);
}

TEST_F(AudioCtrlTest, NewMusicStopsTheOldFirst) {
  audio->PlayBackgroundMusic("theme", true, 1.f);
  audio->PlayBackgroundMusic("battle", false, 1.5f);
  auto texts = h.engine().audio().texts();
  ASSERT_GE(texts.size(), 3u);
  // Indexed from the end because records may already exist before the music starts. The old
  // track's stop must come between the two plays.
  EXPECT_EQ(texts[texts.size() - 3], "Play BackgroundAudio theme");
  EXPECT_EQ(texts[texts.size() - 2], "Stop BackgroundAudio theme");
  EXPECT_EQ(texts.back(), "Play BackgroundAudio battle");
  const AudioRecord& play = h.audio().back();
  EXPECT_FALSE(play.loop);
  EXPECT_FLOAT_EQ(play.pitch, 1.5f);
  EXPECT_FLOAT_EQ(play.volume, 0.2f);
  audio->StopBackgroundMusic();
  EXPECT_FALSE(audio->backgroundAudio()->isPlaying());
}

TEST_F(AudioCtrlTest, MissingClipIsLookedUpOnceAndPlaysNothing) {
  audio->PlaySingleSound2D("missing", false, 1.f);
  audio->PlaySingleSound2D("missing", false, 1.f);
  audio->PlayBackgroundMusic("missing", true, 1.f);
  // The null result is remembered too: three requests on two channels cost one lookup. No pool
  // source is made for a clip that can't be played.
  EXPECT_EQ(lookups["missing"], 1);
  EXPECT_TRUE(audio->singleAudio2D().empty());
  EXPECT_FALSE(audio->backgroundAudio()->isPlaying());
}

TEST_F(AudioCtrlTest, SingleChannelEndRaisesItsEventFromUpdate) {
  int ended = 0;
  audio->SingleSoundEndOfPlayEvent.push_back([&] { ++ended; });
  audio->PlaySingleSound("boom", false, 1.f);
  // The clip is still playing here, so no event is due. Once it has ended, the first Update raises
  // the event and clears the clip, and the second finds nothing more to report.
  audio->Update(0.f);
  EXPECT_EQ(ended, 0);
  h.runFor(0.6f);
  audio->Update(0.f);
  audio->Update(0.f);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(audio->singleAudio()->clip(), nullptr);
}

TEST_F(AudioCtrlTest, UpdateAppliesChangedChannelVolumes) {
  audio->PlayMultipleSound("boom", false, 1.f);
  // Setting the field alone isn't what the test relies on; Update carries the new value to the
  // sources.
  audio->BackgroundVolume = 0.7f;
  audio->MultipleVolume = 0.4f;
  audio->Update(0.f);
  EXPECT_FLOAT_EQ(audio->backgroundAudio()->volume(), 0.7f);
  EXPECT_FLOAT_EQ(audio->multipleAudio()[0]->audioSource->volume(), 0.4f);
}

TEST_F(AudioCtrlTest, ClearIdleRemovesOnlyFinishedPoolSources) {
  audio->PlaySingleSound2D("boom", false, 1.f);
  h.runFor(0.6f);
  // The first zap reuses the source that boom left idle and the second adds another. At 0.3 s both
  // are still playing, so the first clean-up keeps 2; after a further 0.6 s both have ended and
  // the second removes them.
  audio->PlaySingleSound2D("zap", false, 1.f);
  audio->PlaySingleSound2D("zap", false, 1.f);
  h.runFor(0.3f);
  audio->ClearIdleSingleAudioSource2D();
  EXPECT_EQ(audio->singleAudio2D().size(), 2u);
  h.runFor(0.6f);
  audio->ClearIdleSingleAudioSource2D();
  EXPECT_TRUE(audio->singleAudio2D().empty());
}

TEST_F(AudioCtrlTest, WorldSoundsAttachA3DSourceReusedByLaterSoundsOnThatObject) {
  engine::SceneObject* ship = engine::SceneObject::create("Ship");
  audio->PlayWorldSound(ship, "engine", true, 1.5f);
  engine::AudioSource* s = ship->getComponent<engine::AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(audio->worldAudio(ship), s);
  EXPECT_TRUE(s->isPlaying());
  EXPECT_EQ(s->clip()->name(), "engine");
  EXPECT_TRUE(s->loop());
  EXPECT_FLOAT_EQ(s->pitch(), 1.5f);
  EXPECT_FLOAT_EQ(s->spatialBlend(), 1.f);
  EXPECT_EQ(s->rolloffMode(), engine::AudioRolloffMode::Logarithmic);
  EXPECT_FLOAT_EQ(s->maxDistance(), 500.f);
  EXPECT_EQ(s->priority(), audio->WorldPriority);

  // The second sound takes over the same component, with the old sound stopped before the new one
  // starts. The rolloff mode and distance are replaced as well, so nothing carries over from the
  // earlier call.
  audio->PlayRolloffWorldSound(ship, "boom", false, 1.f, engine::AudioRolloffMode::Linear, 40.f);
  EXPECT_EQ(ship->getComponents<engine::AudioSource>().size(), 1u);
  EXPECT_EQ(h.audio()[h.audio().size() - 2].text(), "Stop Ship engine");
  EXPECT_EQ(h.audio().back().text(), "Play Ship boom");
  EXPECT_EQ(s->rolloffMode(), engine::AudioRolloffMode::Linear);
  EXPECT_FLOAT_EQ(s->maxDistance(), 40.f);
  EXPECT_EQ(audio->worldAudioCount(), 1);

  // A null object is ignored and adds no entry.
  audio->PlayWorldSound(nullptr, "boom", false, 1.f);
  EXPECT_EQ(audio->worldAudioCount(), 1);
}

TEST_F(AudioCtrlTest, SwitchesReachAttachedSources) {
  engine::SceneObject* ship = engine::SceneObject::create("Ship");
  audio->PlayWorldSound(ship, "engine", true, 1.f);
  engine::AudioSource* s = audio->worldAudio(ship);
  audio->SwitchOtherAudio(false);
  EXPECT_TRUE(s->mute());
  audio->SwitchOtherAudio(true);
  EXPECT_FALSE(s->mute());
  audio->SetMute(true);
  EXPECT_TRUE(s->mute());
  engine::SceneObject* boat = engine::SceneObject::create("Boat");
  // Created after the mute, so it shows that new attached sources start with the current mute
  // state.
  audio->PlayWorldSound(boat, "engine", true, 1.f);
  EXPECT_TRUE(audio->worldAudio(boat)->mute());

  audio->WorldVolume = 0.3f;
  audio->WorldPriority = 7;
  audio->Update(0.f);
  EXPECT_FLOAT_EQ(s->volume(), 0.3f);
  EXPECT_EQ(audio->worldAudio(boat)->priority(), 7);
}

TEST_F(AudioCtrlTest, ClearIdleAndStopAllForgetAttachedSources) {
  engine::SceneObject* ship = engine::SceneObject::create("Ship");
  engine::SceneObject* boat = engine::SceneObject::create("Boat");
  engine::SceneObject* gone = engine::SceneObject::create("Gone");
  audio->PlayWorldSound(ship, "boom", false, 1.f);
  audio->PlayWorldSound(boat, "engine", true, 1.f);
  // Three cases are set up: the ship's sound ends after 0.5 s, the boat's loops on, and the third
  // object is destroyed while its sound is looping.
  audio->PlayWorldSound(gone, "engine", true, 1.f);
  engine::Object::destroy(gone);
  h.runFor(0.6f);
  audio->ClearIdleWorldAudioSource();
  // Component removal takes effect by the end of a frame, so a step is needed before looking for
  // the source on the ship.
  h.step();
  EXPECT_EQ(ship->getComponent<engine::AudioSource>(), nullptr);
  EXPECT_EQ(audio->worldAudio(ship), nullptr);
  EXPECT_EQ(audio->worldAudioCount(), 1);
  engine::AudioSource* kept = audio->worldAudio(boat);
  ASSERT_NE(kept, nullptr);
  // Stopping everything forgets the source but leaves the component on the boat. The next sound
  // therefore can't find it and adds a second one.
  audio->StopAllWorldSound();
  EXPECT_FALSE(kept->isPlaying());
  EXPECT_EQ(audio->worldAudioCount(), 0);
  audio->PlayWorldSound(boat, "boom", false, 1.f);  // adds a second source to the object
  EXPECT_EQ(boat->getComponents<engine::AudioSource>().size(), 2u);
}

// One row of the fade test: how to pause, resume and find a channel's source, and the volume that
// a resume must end at.
struct FadeCase {
  const char* name;
  std::function<void(AudioCtrl&, engine::SceneObject*)> pause, resume;
  std::function<engine::AudioSource*(AudioCtrl&, engine::SceneObject*)> source;
  float channelVolume;
};

TEST_F(AudioCtrlTest, PauseAndResumeFadeOverTwoSecondsOrSwitchAtOnce) {
  engine::SceneObject* ship = engine::SceneObject::create("Ship");
  audio->PlayBackgroundMusic("theme", true, 1.f);
  audio->PlaySingleSound("theme", true, 1.f);
  audio->PlayWorldSound(ship, "theme", true, 1.f);
  // Changed after the sounds began, so a resume has to end at the channel's current setting, 0.8
  // or 0.6.
  audio->SingleVolume = 0.8f;
  audio->WorldVolume = 0.6f;
  const FadeCase cases[] = {
      {"music", [](AudioCtrl& a, auto*) { a.PauseBackgroundMusic(true); },
       [](AudioCtrl& a, auto*) { a.UnPauseBackgroundMusic(true); },
       [](AudioCtrl& a, auto*) { return a.backgroundAudio(); }, 0.2f},
      {"single", [](AudioCtrl& a, auto*) { a.PauseSingleSound(true); },
       [](AudioCtrl& a, auto*) { a.UnPauseSingleSound(true); },
       [](AudioCtrl& a, auto*) { return a.singleAudio(); }, 0.8f},
      {"world", [](AudioCtrl& a, auto* o) { a.PauseWorldSound(o, true); },
       [](AudioCtrl& a, auto* o) { a.UnPauseWorldSound(o, true); },
       [](AudioCtrl& a, auto* o) { return a.worldAudio(o); }, 0.6f},
  };
  for (const FadeCase& c : cases) {
    SCOPED_TRACE(c.name);
    engine::AudioSource* s = c.source(*audio, ship);
    const float before = s->volume();
    c.pause(*audio, ship);
    // Halfway through the two seconds the volume must lie strictly between 0 and its start. The
    // extra 0.05 s in the later runs leaves room for frame steps.
    h.runFor(1.f);
    EXPECT_GT(s->volume(), 0.f);
    EXPECT_LT(s->volume(), before);
    h.runFor(1.05f);
    EXPECT_EQ(s->volume(), 0.f);
    // A paused channel is silent but still playing, so its position moves on during the pause.
    EXPECT_TRUE(s->isPlaying());
    c.resume(*audio, ship);
    h.runFor(2.05f);
    EXPECT_FLOAT_EQ(s->volume(), c.channelVolume);
  }
}

TEST_F(AudioCtrlTest, PauseAtOnceWinsOverAFadeStillRunning) {
  audio->PlayBackgroundMusic("theme", true, 1.f);
  audio->PauseBackgroundMusic(false);
  EXPECT_EQ(audio->backgroundAudio()->volume(), 0.f);
  audio->UnPauseBackgroundMusic(true);
  h.runFor(0.5f);
  audio->PauseBackgroundMusic(false);
  // The cancelled fade had 1.5 s left. Running for 2 s gives it time to raise the volume again if
  // it were still active.
  h.runFor(2.f);
  EXPECT_EQ(audio->backgroundAudio()->volume(), 0.f);
}

TEST_F(AudioCtrlTest, PauseTouchesOnlyAPlayingChannel) {
  audio->PauseBackgroundMusic(false);
  audio->PauseSingleSound(true);
  // Long enough for a whole fade, so the unchanged volumes show that none was started on the idle
  // channels.
  h.runFor(2.1f);
  EXPECT_FLOAT_EQ(audio->backgroundAudio()->volume(), 0.2f);
  EXPECT_FLOAT_EQ(audio->singleAudio()->volume(), 1.f);
}

TEST_F(AudioCtrlTest, AFadeOnADestroyedObjectEndsWithIt) {
  engine::SceneObject* ship = engine::SceneObject::create("Ship");
  audio->PlayWorldSound(ship, "theme", true, 1.f);
  audio->PauseWorldSound(ship, true);
  // One frame lets the fade begin before its object is destroyed.
  h.step();
  engine::Object::destroy(ship);
  h.runFor(2.1f);
  EXPECT_EQ(audio->worldAudio(ship), nullptr);
  // These calls have no expectation of their own; they must simply return when the object and its
  // source are gone.
  audio->UnPauseWorldSound(ship, true);
  audio->StopAllWorldSound();
}

}  // namespace
