#pragma once
// The framework's own start-up object: a host calls InitGameCore once with its launcher object and
// forwards its frame ticks to Update. Owns the window manager, built once the UI root exists.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/SceneObject.h"
#include "extras/InputMgr.h"
#include "extras/SceneMgr.h"
#include "extras/UIMgr.h"

namespace PelkFramework {

class TimerManager;
class AutoResGCMgr;
namespace NetWork {
class NetMessageCenter;
}

class GameManager {
 public:
  static GameManager* Instance();
  // Drops the single instance (tests and a host's shutdown); the next read makes a new one.
  static void Release();
  static bool Exists();
  ~GameManager();

  void InitGameCore(engine::SceneObject* launcher);
  void GameStart();
  // Timers, then the network message queue, then the memory cleaner; nothing before GameStart.
  void Update(float deltaTime);
  void LateUpdate(float /*deltaTime*/) {}
  void FixedUpdate(float /*deltaTime*/) {}
  void OnApplicationQuit() {}
  void OnApplicationPause(bool /*paused*/) {}
  void OnApplicationFocus(bool /*focus*/) {}

  // Null with a warning when missing.
  UIMgr* GetUIMgr();
  SceneMgr* GetSceneMgr();
  // Null without the warning: for windows tidying up.
  UIMgr* PeekUIMgr() const { return uiMgr.get(); }
  void ApplicationQuit();
  bool IsInit() const { return init; }

 private:
  GameManager() = default;

  bool init = false;
  engine::Handle<engine::SceneObject> gameLauncherObj;
  engine::Handle<SceneMgr> sceneMgr;
  TimerManager* timerManager = nullptr;
  NetWork::NetMessageCenter* netMessageCenter = nullptr;
  AutoResGCMgr* autoResGCMgr = nullptr;
  std::unique_ptr<UIMgr> uiMgr;
  engine::Handle<InputMgr> inputMgr;
};

}  // namespace PelkFramework
