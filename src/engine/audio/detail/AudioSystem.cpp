/*
 * Drives the registered sources once per advance and keeps a log of audio events. With an output
 * set, it gathers the audible voices, moves the clocks on, then mixes a block as long as the time
 * step and writes it out. Without one, only the clocks move. Records arrive from sources and the
 * listener and are stamped with the frame number here.
 */
#include "engine/audio/detail/AudioSystem.h"

#include <algorithm>

#include "engine/app/Engine.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
const char* kindName(AudioRecord::Kind kind) {
  switch (kind) {
    case AudioRecord::Kind::Play:
      return "Play";
    case AudioRecord::Kind::OneShot:
      return "OneShot";
    case AudioRecord::Kind::Stop:
      return "Stop";
    case AudioRecord::Kind::Pause:
      return "Pause";
    case AudioRecord::Kind::UnPause:
      return "UnPause";
    case AudioRecord::Kind::Mute:
      return "Mute";
    case AudioRecord::Kind::ListenerVolume:
      return "ListenerVolume";
    case AudioRecord::Kind::ListenerPause:
      return "ListenerPause";
    default:
      return "?";
  }
}
}  // namespace

std::string AudioRecord::text() const {
  // A source "Door" playing "creak" gives "Play Door creak"; listener records carry no names, so
  // they give the kind alone.
  std::string out = kindName(kind);
  if (!object.empty()) out += " " + object;
  if (!clip.empty()) out += " " + clip;
  return out;
}

AudioSystem* AudioSystem::current() {
  Engine* e = Engine::current();
  return e ? &e->audio() : nullptr;
}

// Duplicates are not checked: a source added twice would advance twice per call.
void AudioSystem::add(AudioSource& source) {
  sources_.emplace_back(&source);
}

void AudioSystem::advance(float unscaledDt) {
  std::erase_if(sources_, [](const Handle<AudioSource>& h) { return h.get() == nullptr; });
  // A snapshot: a source may be made or destroyed by code reacting to another.
  std::vector<Handle<AudioSource>> snapshot = snapshot_.take();
  snapshot.assign(sources_.begin(), sources_.end());
  // The sound of this frame runs from where the voices are now to where the advance takes them.
  std::vector<MixVoice> voices;
  if (output_)
    for (const auto& h : snapshot)
      if (AudioSource* s = h.get(); s && s->isActiveAndEnabled()) s->addVoices(voices);
  for (const auto& h : snapshot) {
    AudioSource* s = h.get();
    // A disabled or inactive source is skipped, so its clocks stand still.
    if (s && s->isActiveAndEnabled()) s->advance(unscaledDt);
  }
  snapshot_.give(std::move(snapshot));
  if (output_) mixInto(*output_, voices, unscaledDt);
}

void AudioSystem::mixInto(AudioOutput& output, const std::vector<MixVoice>& voices, float unscaledDt) {
  const int rate = output.sampleRate();
  if (rate <= 0 || !(unscaledDt > 0.f)) return;
  // The fraction of a frame left over is carried to the next call, so output keeps pace with time:
  // at rate 22050 and a step of 1/64 second, 344.53 gives 344 frames, then 345.06 gives 345.
  const double exact = static_cast<double>(unscaledDt) * rate + frameCarry_;
  const auto frames = static_cast<size_t>(exact);
  frameCarry_ = exact - static_cast<double>(frames);
  if (frames == 0) return;
  // Zeroed because mixVoices adds to what is there; with no voices, silence is still written.
  buffer_.assign(frames * 2, 0.f);
  mixVoices(voices, rate, buffer_);
  output.write(buffer_);
}

void AudioSystem::record(AudioRecord r) {
  r.frame = Time::frameCount();
  records_.push_back(std::move(r));
}

void AudioSystem::recordListener(AudioRecord::Kind kind) {
  AudioRecord r;
  r.kind = kind;
  r.volume = AudioListener::volume();
  r.audible = AudioListener::volume() > 0.f && !AudioListener::pause();
  record(std::move(r));
}

std::vector<std::string> AudioSystem::texts() const {
  std::vector<std::string> out;
  for (const auto& r : records_) out.push_back(r.text());
  return out;
}

}  // namespace engine
