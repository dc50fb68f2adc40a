/*
 * Plays sounds through four groups of sources: a background channel and a single channel that each
 * hold one clip, two pools of reusable 2D players, and 3D sources attached to scene objects. Names
 * are turned into clips through a cache, and the overloads taking a clip do the playing. Pooled
 * sounds end through a timer as long as the clip, which leads to OnPlayerEnd; the single channel's
 * end is noticed by polling in Update. Sources are held through handles that can become empty when
 * the engine destroys them, hence the check before use. Init has to run before the two channels
 * can play.
 */
#include "core/PelkFramework/AudioCtrl.h"

#include <algorithm>
#include <cmath>

#include "core/PelkFramework/Timer.h"
#include "engine/animation/Tweening.h"
#include "engine/asset/Assets.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"

namespace PelkFramework {

namespace {
// The tolerance is relative for large values but does not drop below 1e-6: 0.5 and 0.5000001 count
// as equal, 0.5 and 0.6 do not, and around 100 the limit is 1e-4.
bool differs(float a, float b) {
  return std::fabs(a - b) > 1e-6f * std::max({1.f, std::fabs(a), std::fabs(b)});
}
}  // namespace

// Lets go of the clip and the callback, so the next sound to use this pooled source does not
// inherit the previous one's OnPlayEnd.
void AudioCtrl::AudioSourcePlayer::Dispose() {
  timerId = -1;
  if (auto* s = audioSource.get()) s->setClip(nullptr);
  OnPlayEnd = nullptr;
}

AudioCtrl::AudioCtrl() {
  clipLoader = [](const std::string& name) { return engine::Assets::load<engine::AudioClip>(name); };
  engine::SceneObject* root = engine::SceneObject::create("AudioCtrl");
  // Without a root, CreateAudioSource returns null and the channels and pools stay silent. World
  // sounds do not depend on it, as their sources sit on the caller's object.
  if (!root) return;
  root->addComponent<engine::AudioListener>();
  engine::SceneObject::keepAcrossScenes(root);
  _root = engine::Handle<engine::SceneObject>(root);
  // Clips are engine objects: drop them with the engine, not at process exit after it has gone.
  if (engine::Engine* running = engine::Engine::current()) {
    _quitHook = running->addQuitHook([this] {
      _audioClipDic.clear();
      _singleAudio2D.clear();
      _multipleAudio.clear();
      _worldAudio.clear();
    });
  }
}

AudioCtrl::~AudioCtrl() = default;

void AudioCtrl::Init() {
  if (auto* s = CreateAudioSource("BackgroundAudio", BackgroundPriority, BackgroundVolume, _isMute)) {
    _backgroundAudio = engine::Handle<engine::AudioSource>(s);
  }
  if (auto* s = CreateAudioSource("SingleAudio", SinglePriority, SingleVolume, _isMute)) {
    _singleAudio = engine::Handle<engine::AudioSource>(s);
  }
}

// Each source gets a child object of its own under the root, which is kept across scenes.
// ClearIdle relies on this when it destroys the whole object along with the source.
engine::AudioSource* AudioCtrl::CreateAudioSource(const std::string& name, int priority, float volume,
                                                  bool muted) {
  engine::SceneObject* root = _root.get();
  if (!root) return nullptr;
  engine::SceneObject* object = engine::SceneObject::create(name, &root->transform());
  auto* source = object->addComponent<engine::AudioSource>();
  source->setPlayOnAwake(false);
  source->setPriority(priority);
  source->setVolume(volume);
  if (muted) source->setMute(true);
  return source;
}

// The cache keeps a clip until the quit hook empties it. The stop methods that take a name come
// through here too, so stopping a sound that was not requested before also loads its clip.
AudioCtrl::ClipPtr AudioCtrl::ExtractIdleAudioClip(const std::string& name) {
  if (auto it = _audioClipDic.find(name); it != _audioClipDic.end()) return it->second;
  ClipPtr clip = clipLoader ? clipLoader(name) : nullptr;
  _audioClipDic.emplace(name, clip);  // a miss is remembered too: it is looked up once per run
  return clip;
}

// The music and single channels each play one 2D clip: a new one replaces what is playing.
bool AudioCtrl::RestartChannel(engine::AudioSource* s, ClipPtr clip, bool isLoop, float speed) {
  if (!s) return false;
  if (s->isPlaying()) s->stop();
  // A null clip is accepted here: asking for a missing name still stops the previous sound and
  // leaves the channel without a clip.
  s->setClip(std::move(clip));
  s->setLoop(isLoop);
  s->setPitch(speed);
  s->setSpatialBlend(0.f);
  s->play();
  return true;
}

void AudioCtrl::PlayBackgroundMusic(const std::string& audioName, bool isLoop, float speed) {
  PlayBackgroundMusic(ExtractIdleAudioClip(audioName), isLoop, speed);
}

void AudioCtrl::PlayBackgroundMusic(ClipPtr clip, bool isLoop, float speed) {
  RestartChannel(_backgroundAudio.get(), std::move(clip), isLoop, speed);
}

void AudioCtrl::StopBackgroundMusic() {
  if (Playing(_backgroundAudio.get())) _backgroundAudio->stop();
}

void AudioCtrl::PlaySingleSound(const std::string& audioName, bool isLoop, float speed) {
  PlaySingleSound(ExtractIdleAudioClip(audioName), isLoop, speed);
}

void AudioCtrl::PlaySingleSound(ClipPtr clip, bool isLoop, float speed) {
  // Arms the end-of-play check in Update. If a new clip replaces one that is still playing, the
  // flag simply stays set, and the end event follows the last clip alone.
  if (RestartChannel(_singleAudio.get(), std::move(clip), isLoop, speed)) _singleSoundPlayDetector = true;
}

// The detector flag is left set, so a sound stopped here also leads to SingleSoundEndOfPlayEvent
// at the next Update that finds the channel silent.
void AudioCtrl::StopSingleSound() {
  if (Playing(_singleAudio.get())) _singleAudio->stop();
}

// Reuses the first source that is not playing and creates one only when there is none, so a pool
// grows to the largest number of sounds heard at once. Players whose source was destroyed are
// passed over here and removed by ClearIdle. A returned player has a live source, which is why
// callers dereference it without a check.
AudioCtrl::PlayerPtr AudioCtrl::TakeIdlePlayer(std::vector<PlayerPtr>& pool, const std::string& name,
                                               bool muted) {
  for (const PlayerPtr& p : pool) {
    engine::AudioSource* s = p->audioSource.get();
    if (s && !s->isPlaying()) return p;
  }
  engine::AudioSource* s = CreateAudioSource(name, MultiplePriority, MultipleVolume, muted);
  if (!s) return nullptr;
  auto player = std::make_shared<AudioSourcePlayer>();
  player->audioSource = engine::Handle<engine::AudioSource>(s);
  pool.push_back(player);
  return player;
}

void AudioCtrl::PlaySingleSound2D(const std::string& audioName, bool isLoop, float speed) {
  ClipPtr clip = ExtractIdleAudioClip(audioName);
  if (!clip) {
    engine::Log::warning("AudioCtrl: no audio clip named " + audioName, "audio");
    return;
  }
  PlaySingleSound2D(std::move(clip), isLoop, speed);
}

void AudioCtrl::PlaySingleSound2D(ClipPtr clip, bool isLoop, float speed) {
  if (!clip) return;  // the end-of-play timer needs the clip's length
  // A new pool source starts muted while effects are off, as every existing one is.
  PlayerPtr player = TakeIdlePlayer(_singleAudio2D, "SingleAudio2DAudio", _isMute || !_isOtherAuido);
  if (!player) return;
  engine::AudioSource& s = *player->audioSource;
  s.setClip(std::move(clip));
  s.setLoop(isLoop);
  s.setPitch(speed);
  s.setSpatialBlend(0.f);
  StartPlayer(player, true);
}

// Also the restart path for loops: OnPlayerEnd calls it again with the same oneShot value, and
// each start registers a new timer.
void AudioCtrl::StartPlayer(const PlayerPtr& player, bool oneShot) {
  engine::AudioSource* s = player->audioSource.get();
  if (!s || !s->clip()) return;
  if (oneShot) {
    s->playOneShot(s->clip());
  } else {
    s->play();
  }
  // A weak reference, so a pending timer does not keep alive a player that ClearIdle has dropped
  // from its pool.
  std::weak_ptr<AudioSourcePlayer> weak = player;
  player->timerId =
      Timer::Register(s->clip()->length(), [this, weak, oneShot] { OnPlayerEnd(weak, oneShot); });
}

// The service is never released while the engine runs, so the timer's `this` stays valid.
void AudioCtrl::OnPlayerEnd(const std::weak_ptr<AudioSourcePlayer>& weak, bool oneShot) {
  PlayerPtr player = weak.lock();
  // The player was removed from its pool while the timer was pending, so there is nothing left to
  // finish.
  if (!player) return;
  // Called before the loop flag is read, so a callback can end a repeating sound by switching the
  // loop off. For a looping sound it runs after each pass.
  if (player->OnPlayEnd) player->OnPlayEnd();
  engine::AudioSource* s = player->audioSource.get();
  if (s && s->loop()) {
    StartPlayer(player, oneShot);
  } else {
    player->Dispose();
  }
}

// Cancelling the timer matters as much as stopping the source: OnPlayerEnd would otherwise start a
// looping clip again. OnPlayEnd is not called for a sound stopped this way.
void AudioCtrl::StopPlayer(AudioSourcePlayer& player) {
  if (auto* s = player.audioSource.get()) s->stop();
  if (player.timerId != -1) {
    Timer::Cancel(player.timerId);
    player.timerId = -1;
  }
}

void AudioCtrl::StopSingleSound2D(const std::string& name) {
  ClipPtr clip = ExtractIdleAudioClip(name);
  if (!clip) return;
  for (const PlayerPtr& p : _singleAudio2D) {
    engine::AudioSource* s = p->audioSource.get();
    // Compares names, so a clip that was passed in directly is stopped as well if it bears the
    // same name as the cached one.
    if (s && s->isPlaying() && s->clip() && s->clip()->name() == clip->name()) StopPlayer(*p);
  }
}

void AudioCtrl::StopAllSingleSound2D() {
  for (const PlayerPtr& p : _singleAudio2D) StopPlayer(*p);
}

void AudioCtrl::PlayMultipleSound(const std::string& audioName, bool isLoop, float speed) {
  PlayMultipleSound(ExtractIdleAudioClip(audioName), isLoop, speed);
}

void AudioCtrl::PlayMultipleSound(ClipPtr clip, bool isLoop, float speed) {
  if (!clip) return;
  PlayerPtr player = TakeIdlePlayer(_multipleAudio, "MultipleAudio", _isMute);
  if (!player) return;
  engine::AudioSource& s = *player->audioSource;
  s.setVolume(MultipleVolume);
  if (!_isOtherAuido) s.setMute(true);
  s.setClip(std::move(clip));
  s.setLoop(isLoop);
  s.setPitch(speed);
  s.setSpatialBlend(0.f);
  StartPlayer(player, false);
}

void AudioCtrl::StopMultipleSound(const std::string& name) {
  ClipPtr clip = ExtractIdleAudioClip(name);
  if (!clip) return;
  for (const PlayerPtr& p : _multipleAudio) {
    engine::AudioSource* s = p->audioSource.get();
    // Compares the clip objects themselves: a different clip object that merely has the same name
    // keeps playing.
    if (s && s->isPlaying() && s->clip() == clip) StopPlayer(*p);
  }
}

void AudioCtrl::StopAllMultipleSound() {
  for (const PlayerPtr& p : _multipleAudio) StopPlayer(*p);
}

// Removes players that are silent or have lost their source. The predicate has side effects, which
// works because erase_if applies it exactly once to each element.
void AudioCtrl::ClearIdle(std::vector<PlayerPtr>& pool) {
  std::erase_if(pool, [](const PlayerPtr& p) {
    engine::AudioSource* s = p->audioSource.get();
    if (s && s->isPlaying()) return false;
    p->Dispose();
    // Destroys the whole scene object, which CreateAudioSource made for this one source.
    if (s) engine::Object::destroy(&s->sceneObject());
    return true;
  });
}

void AudioCtrl::ClearIdleSingleAudioSource2D() {
  ClearIdle(_singleAudio2D);
}

void AudioCtrl::ClearIdleMultipleAudioSource() {
  ClearIdle(_multipleAudio);
}

void AudioCtrl::FadeVolume(engine::AudioSource* s, float volume, bool isGradual) {
  // A silent source is left alone, so its volume stays as it was for the next sound.
  if (!Playing(s)) return;
  // A fade still running would overwrite this change.
  engine::tween::killTarget(*s);
  if (isGradual) {
    engine::tween::volume(*s, volume, kGradualSeconds);
  } else {
    s->setVolume(volume);
  }
}

// Pausing here means fading to volume 0 while the source plays on. The music therefore moves ahead
// unheard, and UnPauseBackgroundMusic can still get past the Playing test in FadeVolume.
void AudioCtrl::PauseBackgroundMusic(bool isGradual) {
  FadeVolume(_backgroundAudio.get(), 0.f, isGradual);
}

void AudioCtrl::UnPauseBackgroundMusic(bool isGradual) {
  FadeVolume(_backgroundAudio.get(), BackgroundVolume, isGradual);
}

void AudioCtrl::PauseSingleSound(bool isGradual) {
  FadeVolume(_singleAudio.get(), 0.f, isGradual);
}

void AudioCtrl::UnPauseSingleSound(bool isGradual) {
  FadeVolume(_singleAudio.get(), SingleVolume, isGradual);
}

// Null can mean that the object has no entry or that its source has been destroyed.
// PlayRolloffWorldSound has to tell the two apart and searches the list again.
engine::AudioSource* AudioCtrl::worldAudio(const engine::SceneObject* attachTarget) const {
  if (!attachTarget) return nullptr;
  for (const WorldAudio& w : _worldAudio) {
    if (w.target.get() == attachTarget) return w.source.get();
  }
  return nullptr;
}

void AudioCtrl::ForEachWorldSource(const std::function<void(engine::AudioSource&)>& fn) const {
  for (const WorldAudio& w : _worldAudio) {
    if (auto* s = w.source.get()) fn(*s);
  }
}

void AudioCtrl::PlayWorldSound(engine::SceneObject* attachTarget, const std::string& audioName, bool isLoop,
                               float speed) {
  PlayWorldSound(attachTarget, ExtractIdleAudioClip(audioName), isLoop, speed);
}

void AudioCtrl::PlayWorldSound(engine::SceneObject* attachTarget, ClipPtr clip, bool isLoop, float speed) {
  PlayRolloffWorldSound(attachTarget, std::move(clip), isLoop, speed, engine::AudioRolloffMode::Logarithmic,
                        500.f);
}

void AudioCtrl::PlayRolloffWorldSound(engine::SceneObject* attachTarget, const std::string& audioName,
                                      bool isLoop, float speed, engine::AudioRolloffMode rolloffMode,
                                      float maxDistance) {
  PlayRolloffWorldSound(attachTarget, ExtractIdleAudioClip(audioName), isLoop, speed, rolloffMode,
                        maxDistance);
}

void AudioCtrl::PlayRolloffWorldSound(engine::SceneObject* attachTarget, ClipPtr clip, bool isLoop,
                                      float speed, engine::AudioRolloffMode rolloffMode, float maxDistance) {
  if (!attachTarget) {
    engine::Log::warning("AudioCtrl: a world sound needs an object to attach to", "audio");
    return;
  }
  // Entries whose object is gone are dropped on each call, so the list does not keep growing as
  // scene objects come and go.
  std::erase_if(_worldAudio, [](const WorldAudio& w) { return !w.target; });
  engine::AudioSource* s = worldAudio(attachTarget);
  if (s) {
    if (s->isPlaying()) s->stop();
  } else {
    s = attachTarget->addComponent<engine::AudioSource>();
    s->setPlayOnAwake(false);
    s->setPriority(WorldPriority);
    s->setVolume(WorldVolume);
    if (_isMute) s->setMute(true);
    engine::Handle<engine::AudioSource> handle(s);
    // An entry can still exist here, with an empty source handle. Updating it keeps one entry per
    // object, which worldAudio counts on because it returns the first match.
    auto kept = std::find_if(_worldAudio.begin(), _worldAudio.end(),
                             [attachTarget](const WorldAudio& w) { return w.target.get() == attachTarget; });
    if (kept != _worldAudio.end()) {
      kept->source = handle;  // its source was destroyed: the object gets a new one
    } else {
      _worldAudio.push_back({engine::Handle<engine::SceneObject>(attachTarget), handle});
    }
  }
  s->setClip(std::move(clip));
  s->setLoop(isLoop);
  s->setPitch(speed);
  // Fully 3D, unlike the channels and pools, which use 0; this is what brings the rolloff mode and
  // maximum distance into play.
  s->setSpatialBlend(1.f);
  s->setRolloffMode(rolloffMode);
  s->setMaxDistance(maxDistance);
  s->play();
}

void AudioCtrl::PauseWorldSound(engine::SceneObject* attachTarget, bool isGradual) {
  FadeVolume(worldAudio(attachTarget), 0.f, isGradual);
}

void AudioCtrl::UnPauseWorldSound(engine::SceneObject* attachTarget, bool isGradual) {
  FadeVolume(worldAudio(attachTarget), WorldVolume, isGradual);
}

void AudioCtrl::StopAllWorldSound() {
  // Has to come before the clear, because the sources are reached through that list.
  ForEachWorldSource([](engine::AudioSource& s) { s.stop(); });
  _worldAudio.clear();
}

void AudioCtrl::ClearIdleWorldAudioSource() {
  std::erase_if(_worldAudio, [](const WorldAudio& w) {
    engine::AudioSource* s = w.source.get();
    if (s && s->isPlaying()) return false;
    // Destroys the source component alone: the scene object belongs to the caller and must
    // survive.
    if (s) engine::Object::destroy(s);
    return true;
  });
}

// Acts on the listener's global volume, so the mute flags and volumes of the individual sources
// stay as they are.
void AudioCtrl::SwitchAudioListener(bool isOn) {
  engine::AudioListener::setVolume(isOn ? 1.f : 0.f);
}

void AudioCtrl::ApplyToPool(const std::vector<PlayerPtr>& pool,
                            const std::function<void(engine::AudioSource&)>& fn) {
  for (const PlayerPtr& p : pool) {
    if (auto* s = p->audioSource.get()) fn(*s);
  }
}

// Covers the single channel, both pools and the world sources, but not the music, which has its
// own switch. The flag is kept because sources created later read it when they start.
void AudioCtrl::SwitchOtherAudio(bool isOn) {
  _isOtherAuido = isOn;
  auto apply = [isOn](engine::AudioSource& s) { s.setMute(!isOn); };
  if (auto* s = _singleAudio.get()) apply(*s);
  ApplyToPool(_multipleAudio, apply);
  ApplyToPool(_singleAudio2D, apply);
  ForEachWorldSource(apply);
}

void AudioCtrl::SwitchBackguoundAudio(bool isOn) {
  _isBackgroundAuido = isOn;
  if (auto* s = _backgroundAudio.get()) s->setMute(!isOn);
}

void AudioCtrl::SetMute(bool mute) {
  _isMute = mute;
  auto apply = [mute](engine::AudioSource& s) { s.setMute(mute); };
  if (auto* s = _backgroundAudio.get()) apply(*s);
  if (auto* s = _singleAudio.get()) apply(*s);
  ApplyToPool(_multipleAudio, apply);
  ApplyToPool(_singleAudio2D, apply);
  ForEachWorldSource(apply);
}

// Priorities and volumes are plain values that may be changed at any time; this carries a change
// over to the live sources. Writing only when a value differs from its cache is essential: after
// PauseBackgroundMusic the source stands at 0 while BackgroundVolume is unchanged, and writing it
// every frame would undo the fade.
void AudioCtrl::Update(float /*deltaTime*/) {
  if (_singleSoundPlayDetector && !Playing(_singleAudio.get())) {
    // The flag and the clip are cleared before the listeners run. A listener that starts the next
    // sound with PlaySingleSound sets both anew, and clearing them afterwards would wipe that out.
    _singleSoundPlayDetector = false;
    if (auto* s = _singleAudio.get()) s->setClip(nullptr);
    // A copy, so that listeners may subscribe or unsubscribe while the event is being raised.
    auto listeners = SingleSoundEndOfPlayEvent;
    for (auto& fn : listeners) {
      if (fn) fn();
    }
  }
  if (BackgroundPriority != _backgroundPriorityCache) {
    _backgroundPriorityCache = BackgroundPriority;
    if (auto* s = _backgroundAudio.get()) s->setPriority(BackgroundPriority);
  }
  if (SinglePriority != _singlePriorityCache) {
    _singlePriorityCache = SinglePriority;
    if (auto* s = _singleAudio.get()) s->setPriority(SinglePriority);
  }
  if (MultiplePriority != _multiplePriorityCache) {
    _multiplePriorityCache = MultiplePriority;
    // Reaches the sources that already exist; TakeIdlePlayer passes the current value to new ones.
    ApplyToPool(_multipleAudio, [p = MultiplePriority](engine::AudioSource& s) { s.setPriority(p); });
  }
  if (WorldPriority != _worldPriorityCache) {
    _worldPriorityCache = WorldPriority;
    ForEachWorldSource([p = WorldPriority](engine::AudioSource& s) { s.setPriority(p); });
  }
  if (differs(BackgroundVolume, _backgroundVolumeCache)) {
    _backgroundVolumeCache = BackgroundVolume;
    if (auto* s = _backgroundAudio.get()) s->setVolume(BackgroundVolume);
  }
  if (differs(SingleVolume, _singleVolumeCache)) {
    _singleVolumeCache = SingleVolume;
    if (auto* s = _singleAudio.get()) s->setVolume(SingleVolume);
  }
  if (differs(MultipleVolume, _multipleVolumeCache)) {
    _multipleVolumeCache = MultipleVolume;
    ApplyToPool(_multipleAudio, [v = MultipleVolume](engine::AudioSource& s) { s.setVolume(v); });
  }
  if (differs(WorldVolume, _worldVolumeCache)) {
    _worldVolumeCache = WorldVolume;
    ForEachWorldSource([v = WorldVolume](engine::AudioSource& s) { s.setVolume(v); });
  }
}

// Stops playback but destroys nothing: the pools and the world list keep their entries, so the
// sources can be used again. StopAllMultipleSound also cancels its players' timers, so their loops
// do not start again.
void AudioCtrl::Dispose() {
  StopBackgroundMusic();
  StopSingleSound();
  StopAllMultipleSound();
  ForEachWorldSource([](engine::AudioSource& s) { s.stop(); });
}

}  // namespace PelkFramework
