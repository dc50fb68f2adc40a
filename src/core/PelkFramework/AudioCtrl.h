#pragma once
// All sound of the game: the music channel, the single-sound channel, the one-shot 2D pool, the
// multiple pool and sources attached to scene objects, with the master switch (the listener's
// volume), the music switch and the effect switch.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/Singleton.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/core/ScopedHook.h"
#include "engine/scene/SceneObject.h"

namespace PelkFramework {

class AudioCtrl : public ::Foundation::Singleton<AudioCtrl> {
 public:
  class AudioSourcePlayer {
   public:
    virtual ~AudioSourcePlayer() = default;
    engine::Handle<engine::AudioSource> audioSource;
    std::function<void()> OnPlayEnd;
    int64_t timerId = -1;
    virtual void Dispose();
  };
  using PlayerPtr = std::shared_ptr<AudioSourcePlayer>;
  using ClipPtr = std::shared_ptr<engine::AudioClip>;

  int BackgroundPriority = 0;
  int SinglePriority = 10;
  int MultiplePriority = 20;
  int WorldPriority = 30;
  float BackgroundVolume = 0.2f;
  float SingleVolume = 1.f;
  float MultipleVolume = 1.f;
  float WorldVolume = 1.f;

  // Raised once the single channel's sound has ended (seen by Update).
  std::vector<std::function<void()>> SingleSoundEndOfPlayEvent;
  // Where clips come from by name; the engine's assets unless replaced.
  std::function<ClipPtr(const std::string&)> clipLoader;

  AudioCtrl();
  ~AudioCtrl() override;

  void Init() override;
  virtual float TimeSinceUpdate() const { return _timeSinceUpdate; }
  virtual void SetTimeSinceUpdate(float value) { _timeSinceUpdate = value; }
  virtual void Update(float deltaTime);
  virtual void Dispose();

  void PlayBackgroundMusic(const std::string& audioName, bool isLoop, float speed);
  void PlayBackgroundMusic(ClipPtr clip, bool isLoop, float speed);
  void StopBackgroundMusic();
  void PlaySingleSound(const std::string& audioName, bool isLoop, float speed);
  void PlaySingleSound(ClipPtr clip, bool isLoop, float speed);
  void StopSingleSound();
  void PlaySingleSound2D(const std::string& audioName, bool isLoop, float speed);
  void PlaySingleSound2D(ClipPtr clip, bool isLoop, float speed);
  void StopSingleSound2D(const std::string& name);
  void StopAllSingleSound2D();
  void ClearIdleSingleAudioSource2D();
  void PlayMultipleSound(const std::string& audioName, bool isLoop, float speed);
  void PlayMultipleSound(ClipPtr clip, bool isLoop, float speed);
  void StopMultipleSound(const std::string& name);
  void StopAllMultipleSound();
  void ClearIdleMultipleAudioSource();

  // Pausing silences a playing channel (at once, or fading over two seconds); resuming returns it to
  // its channel's volume the same way. The sound itself keeps playing.
  void PauseBackgroundMusic(bool isGradual);
  void UnPauseBackgroundMusic(bool isGradual);
  void PauseSingleSound(bool isGradual);
  void UnPauseSingleSound(bool isGradual);

  // Positional sounds on a source added to attachTarget, reused by later sounds on that object.
  void PlayWorldSound(engine::SceneObject* attachTarget, const std::string& audioName, bool isLoop,
                      float speed);
  void PlayWorldSound(engine::SceneObject* attachTarget, ClipPtr clip, bool isLoop, float speed);
  void PlayRolloffWorldSound(engine::SceneObject* attachTarget, const std::string& audioName, bool isLoop,
                             float speed, engine::AudioRolloffMode rolloffMode, float maxDistance);
  void PlayRolloffWorldSound(engine::SceneObject* attachTarget, ClipPtr clip, bool isLoop, float speed,
                             engine::AudioRolloffMode rolloffMode, float maxDistance);
  void PauseWorldSound(engine::SceneObject* attachTarget, bool isGradual);
  void UnPauseWorldSound(engine::SceneObject* attachTarget, bool isGradual);
  void StopAllWorldSound();
  void ClearIdleWorldAudioSource();

  void SwitchAudioListener(bool isOn);
  void SwitchOtherAudio(bool isOn);
  void SwitchBackguoundAudio(bool isOn);
  bool Mute() const { return _isMute; }
  void SetMute(bool mute);

  engine::AudioSource* backgroundAudio() const { return _backgroundAudio.get(); }
  engine::AudioSource* singleAudio() const { return _singleAudio.get(); }
  const std::vector<PlayerPtr>& singleAudio2D() const { return _singleAudio2D; }
  const std::vector<PlayerPtr>& multipleAudio() const { return _multipleAudio; }
  engine::SceneObject* root() const { return _root.get(); }
  // The source kept for that object, or null.
  engine::AudioSource* worldAudio(const engine::SceneObject* attachTarget) const;
  int worldAudioCount() const { return static_cast<int>(_worldAudio.size()); }

  static constexpr float kGradualSeconds = 2.f;

 private:
  ClipPtr ExtractIdleAudioClip(const std::string& name);
  static bool RestartChannel(engine::AudioSource* s, ClipPtr clip, bool isLoop, float speed);
  engine::AudioSource* CreateAudioSource(const std::string& name, int priority, float volume, bool muted);
  PlayerPtr TakeIdlePlayer(std::vector<PlayerPtr>& pool, const std::string& name, bool muted);
  void StartPlayer(const PlayerPtr& player, bool oneShot);
  void OnPlayerEnd(const std::weak_ptr<AudioSourcePlayer>& weak, bool oneShot);
  void StopPlayer(AudioSourcePlayer& player);
  void ClearIdle(std::vector<PlayerPtr>& pool);
  static bool Playing(const engine::AudioSource* s) { return s && s->isPlaying(); }
  static void FadeVolume(engine::AudioSource* s, float volume, bool isGradual);
  void ForEachWorldSource(const std::function<void(engine::AudioSource&)>& fn) const;
  static void ApplyToPool(const std::vector<PlayerPtr>& pool,
                          const std::function<void(engine::AudioSource&)>& fn);

  engine::Handle<engine::SceneObject> _root;
  engine::Handle<engine::AudioSource> _backgroundAudio;
  engine::Handle<engine::AudioSource> _singleAudio;
  std::vector<PlayerPtr> _singleAudio2D;
  std::vector<PlayerPtr> _multipleAudio;
  struct WorldAudio {
    engine::Handle<engine::SceneObject> target;
    engine::Handle<engine::AudioSource> source;
  };
  std::vector<WorldAudio> _worldAudio;  // in the order the targets were first played on
  std::unordered_map<std::string, ClipPtr> _audioClipDic;
  bool _isMute = false;
  bool _isBackgroundAuido = false;
  bool _isOtherAuido = false;
  bool _singleSoundPlayDetector = false;
  int _backgroundPriorityCache = 0, _singlePriorityCache = 0, _multiplePriorityCache = 0,
      _worldPriorityCache = 0;
  float _backgroundVolumeCache = 0.f, _singleVolumeCache = 0.f, _multipleVolumeCache = 0.f,
        _worldVolumeCache = 0.f;
  float _timeSinceUpdate = 0.f;
  engine::ScopedHook _quitHook;  // on the engine that made the service
};

}  // namespace PelkFramework
