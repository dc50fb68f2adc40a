// The sound itself: the mixer over explicit buffers, the engine's frames of sound into a recording
// output, and clips decoded from WAV files.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineHarness.h"

namespace {

using engine::AudioClip;
using engine::MixVoice;

// A clip whose sample i is (i + 1) / scale, so every read shows where it came from.
std::shared_ptr<AudioClip> ramp(int samples, int frequency = 8000, float scale = 100.f) {
  // The length in seconds is worked out from the sample count so that the two agree: 4 samples at
  // 8000 per second make a clip of 0.0005 s.
  auto clip = std::make_shared<AudioClip>("ramp", static_cast<float>(samples) / static_cast<float>(frequency),
                                          1, frequency, samples);
  std::vector<float> pcm(static_cast<size_t>(samples));
  for (int i = 0; i < samples; ++i) pcm[static_cast<size_t>(i)] = static_cast<float>(i + 1) / scale;
  clip->setPcm(std::move(pcm));
  return clip;
}

// The mixer's buffers interleave left and right, so the even indices are the left side. Twelve
// floats give six left samples.
std::vector<float> leftOf(const std::vector<float>& stereo) {
  std::vector<float> left;
  for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
  return left;
}

TEST(AudioMixTest, VoicesReadTheirClipFromTheirPositionAtTheirSpeed) {
  auto clip = ramp(4);  // 0.01 0.02 0.03 0.04
  struct Case {
    const char* what;
    // The initialisers below give the clip, the start position in seconds, the speed, the gain and
    // whether it loops. A position of 2.0 / 8000 s therefore lands on sample 2, whose value is
    // 0.03.
    MixVoice voice;
    std::vector<float> left;
  };
  // At half speed, output frame 1 reads at sample 0.5, between 0.01 and 0.02, and must give the
  // interpolated 0.015. At double speed, frames 0 and 1 read samples 0 and 2, and frame 2 would
  // read sample 4, past the end, so the rest stays 0.
  const Case cases[] = {
      {"from the start", {clip.get(), 0.0, 1.0, 1.f, false}, {0.01f, 0.02f, 0.03f, 0.04f, 0.f, 0.f}},
      {"from a later sample", {clip.get(), 2.0 / 8000, 1.0, 1.f, false}, {0.03f, 0.04f, 0.f, 0.f, 0.f, 0.f}},
      {"looping wraps", {clip.get(), 2.0 / 8000, 1.0, 1.f, true}, {0.03f, 0.04f, 0.01f, 0.02f, 0.03f, 0.04f}},
      {"double speed", {clip.get(), 0.0, 2.0, 1.f, false}, {0.01f, 0.03f, 0.f, 0.f, 0.f, 0.f}},
      {"half speed", {clip.get(), 0.0, 0.5, 1.f, false}, {0.01f, 0.015f, 0.02f, 0.025f, 0.03f, 0.035f}},
      {"gain", {clip.get(), 0.0, 1.0, 0.5f, false}, {0.005f, 0.01f, 0.015f, 0.02f, 0.f, 0.f}},
      {"silent", {clip.get(), 0.0, 1.0, 0.f, false}, {0.f, 0.f, 0.f, 0.f, 0.f, 0.f}},
  };
  for (const Case& c : cases) {
    // The mixer adds to what the buffer holds, so it has to start at zero here. Its 12 floats are
    // six stereo frames, two more than the clip fills at speed 1, which shows what happens past
    // the end.
    std::vector<float> stereo(12, 0.f);
    engine::mixVoices({&c.voice, 1}, 8000, stereo);
    const std::vector<float> left = leftOf(stereo);
    // A size mismatch has to end the test here, since the loop below indexes both vectors with one
    // counter.
    ASSERT_EQ(left.size(), c.left.size());
    for (size_t i = 0; i < left.size(); ++i) {
      EXPECT_NEAR(left[i], c.left[i], 1e-5f) << c.what << " frame " << i;
      EXPECT_EQ(stereo[2 * i + 1], stereo[2 * i]) << c.what << ": both sides alike";
    }
  }
}

TEST(AudioMixTest, VoicesAddAndTheSumIsClamped) {
  auto loud = std::make_shared<AudioClip>("loud", 1.f, 1, 8000, 8000);
  loud->setPcm(std::vector<float>(8000, 0.8f));
  const MixVoice two[] = {{loud.get(), 0.0, 1.0, 1.f, false}, {loud.get(), 0.0, 1.0, 0.5f, false}};
  // The buffer starts at -0.1, so the sum is -0.1 + 0.8 + 0.5 * 0.8 = 1.1, which must come out as
  // 1.
  std::vector<float> stereo(4, -0.1f);
  engine::mixVoices(two, 8000, stereo);
  EXPECT_FLOAT_EQ(stereo[0], 1.f);
  const MixVoice one[] = {{loud.get(), 0.0, 1.0, 0.5f, false}};
  // With the half-gain voice alone the sum is -0.1 + 0.4 = 0.3. That is inside the limit, so the
  // clamp can't hide whether the old content was kept.
  std::vector<float> kept(4, -0.1f);
  engine::mixVoices(one, 8000, kept);
  EXPECT_NEAR(kept[0], 0.3f, 1e-6f) << "what the buffer held stays";
}

TEST(AudioMixTest, PlaceholderClipsSoundForTheirLength) {
  // No samples are set on this clip, so pcm() has to supply them itself: 0.25 s at 8000 per second
  // is 2000 samples.
  AudioClip clip("boom", 0.25f, 1, 8000);
  const std::vector<float>& pcm = clip.pcm();
  ASSERT_EQ(pcm.size(), 2000u);
  float peak = 0.f;
  for (float s : pcm) peak = std::max(peak, std::fabs(s));
  EXPECT_GT(peak, 0.05f);
  EXPECT_LE(peak, 1.f);
  AudioClip endless("endless", 1e9f, 1, 8000);
  // The ceiling is 30 seconds of samples, 240000 at this rate, however long the clip claims to be.
  EXPECT_LE(endless.pcm().size(), 8000u * 30u) << "a huge length must not allocate without bound";
}

class EngineSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::setConsoleOutput(false);
    h.step();
    // The output is attached after the first step, so that step's sound isn't recorded and each
    // test body starts with zero frames in it.
    engine::Engine::current()->audio().setOutput(&out);
  }
  // The engine outlives the output, because members are destroyed in reverse order and h is
  // declared first. Detaching here keeps the engine from holding a pointer to a destroyed output.
  void TearDown() override { engine::Engine::current()->audio().setOutput(nullptr); }
  engine::AudioSource* source(std::shared_ptr<AudioClip> clip) {
    auto* s = engine::SceneObject::create("Speaker")->addComponent<engine::AudioSource>();
    s->setPlayOnAwake(false);
    s->setClip(std::move(clip));
    return s;
  }
  engine::testing::EngineHarness h;  // dt 1/60
  // At 6000 frames per second, one step of 1/60 s yields exactly 100 output frames.
  engine::RecordingAudioOutput out{6000};
};

TEST_F(EngineSoundTest, EachFrameWritesItsTimeOfSoundFromWhereTheVoicesAre) {
  // The scale of 10000 keeps the loudest sample at 0.6, so clamping can't change the values
  // compared below.
  auto clip = ramp(6000, 6000, 10000.f);  // one second
  engine::AudioSource* s = source(clip);
  s->play();
  h.steps(3);  // 100 output frames each
  ASSERT_EQ(out.frames(), 300u);
  const std::vector<float> left = leftOf(out.samples());
  // Indices 99 and 100 lie on either side of the border between the first two steps. A voice that
  // skipped or repeated samples there would miss 0.01 or 0.0101.
  for (size_t i : {0u, 99u, 100u, 299u})
    EXPECT_NEAR(left[i], static_cast<float>(i + 1) / 10000.f, 1e-6f) << i;
}

TEST_F(EngineSoundTest, FractionsOfAFrameCarryOver) {
  engine::RecordingAudioOutput odd(1000);  // 16.67 frames per step
  engine::Engine::current()->audio().setOutput(&odd);
  h.steps(60);
  // Dropping the fraction at each step would give only 60 * 16 = 960 frames, well outside the
  // tolerance of one.
  EXPECT_NEAR(static_cast<double>(odd.frames()), 1000.0, 1.0);
}

TEST_F(EngineSoundTest, MutedPausedOrQuietSourcesAreSilentButKeepTheirTime) {
  struct Case {
    const char* what;
    void (*set)(engine::AudioSource&);
  };
  const Case cases[] = {
      {"muted", [](engine::AudioSource& s) { s.setMute(true); }},
      {"paused", [](engine::AudioSource& s) { s.pause(); }},
      {"listener at 0", [](engine::AudioSource&) { engine::AudioListener::setVolume(0.f); }},
  };
  for (const Case& c : cases) {
    engine::AudioSource* s = source(ramp(6000, 6000));
    s->play();
    c.set(*s);
    // The output keeps growing over the cases, so the check starts at the frames written since
    // this one began. The index is doubled because each frame holds two samples.
    const size_t before = out.frames();
    h.steps(2);
    for (size_t i = before * 2; i < out.samples().size(); ++i) ASSERT_EQ(out.samples()[i], 0.f) << c.what;
    // Deactivating the object stops its voice, which would otherwise sound into the next case. The
    // listener volume is set through a static function and doesn't go away with the source, so it
    // is put back too.
    s->sceneObject().setActive(false);
    engine::AudioListener::setVolume(1.f);
  }
}

TEST_F(EngineSoundTest, OneShotsMixWithTheirScaleBesideTheMainVoice) {
  auto main = std::make_shared<AudioClip>("hum", 1.f, 1, 6000, 6000);
  main->setPcm(std::vector<float>(6000, 0.1f));
  auto shot = std::make_shared<AudioClip>("tick", 1.f, 1, 6000, 6000);
  shot->setPcm(std::vector<float>(6000, 0.4f));
  engine::AudioSource* s = source(main);
  s->setVolume(0.5f);
  s->play();
  s->playOneShot(shot, 0.5f);
  h.step();
  // The one-shot is scaled by the source volume as well as by its own scale: 0.5 * 0.1 + 0.5 * 0.5
  // * 0.4 = 0.15.
  EXPECT_NEAR(out.samples()[0], 0.5f * 0.1f + 0.5f * 0.5f * 0.4f, 1e-6f);
}

std::string wav(int channels, int bits, const std::vector<int>& samples) {
  auto le = [](uint32_t v, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    return s;
  };
  const int block = channels * bits / 8;
  std::string data;
  // Samples are given as bit patterns and only their low bytes are written, lowest first. 0xC000
  // becomes the bytes 00 C0, which a signed 16-bit reader takes as -16384, or -0.5 of full scale.
  for (int v : samples) data += le(static_cast<uint32_t>(v), bits / 8);
  // These fields add up to 2 + 2 + 4 + 4 + 2 + 2 = 16 bytes, the chunk size written in front of
  // them. The leading 1 marks integer PCM.
  std::string fmt = le(1, 2) + le(static_cast<uint32_t>(channels), 2) + le(8000, 4) +
                    le(static_cast<uint32_t>(8000 * block), 4) + le(static_cast<uint32_t>(block), 2) +
                    le(static_cast<uint32_t>(bits), 2);
  std::string body = "WAVE" + std::string("fmt ") + le(16, 4) + fmt + "data" +
                     le(static_cast<uint32_t>(data.size()), 4) + data;
  // The RIFF size counts what follows it, including the "WAVE" mark. Three 16-bit mono samples
  // give 42.
  return "RIFF" + le(static_cast<uint32_t>(body.size()), 4) + body;
}

TEST(AudioWavTest, IntegerPcmIsDecodedToMono) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<float> mono;
  };
  // The first stereo frame averages 16384 and 0 to 8192, and 8192 / 32768 = 0.25. Eight-bit
  // samples are unsigned around 128, so 192 gives (192 - 128) / 128 = 0.5.
  const Case cases[] = {
      {"16-bit mono", wav(1, 16, {0, 16384, 0xC000}), {0.f, 0.5f, -0.5f}},
      {"16-bit stereo averages", wav(2, 16, {16384, 0, 0x8000, 0x8000}), {0.25f, -1.f}},
      {"8-bit is offset", wav(1, 8, {128, 192, 64}), {0.f, 0.5f, -0.5f}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto clip = AudioClip::fromWav(c.bytes, "w", error);
    ASSERT_NE(clip, nullptr) << c.what << ": " << error;
    const std::vector<float>& pcm = clip->pcm();
    ASSERT_EQ(pcm.size(), c.mono.size()) << c.what;
    for (size_t i = 0; i < pcm.size(); ++i) EXPECT_NEAR(pcm[i], c.mono[i], 1e-4f) << c.what << " " << i;
  }
}

}  // namespace
