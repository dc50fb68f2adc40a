/*
 * Starts the framework's services in a fixed order and then drives them from the host's frame
 * tick. The scene and input managers are components on the launcher, the timer, network and
 * cleaner objects are singletons borrowed by pointer, and only the window manager is owned here.
 * The init flag guards Update, which uses the borrowed pointers without checking them.
 */
#include "extras/GameManager.h"

#include "core/PelkFramework/TimerManager.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "extras/AutoResGCMgr.h"
#include "extras/GUIHelper.h"
#include "extras/NetMessageCenter.h"

namespace PelkFramework {

namespace {

std::unique_ptr<GameManager>& Slot() {
  static std::unique_ptr<GameManager> slot;
  // A function-local static runs its initializer once, so the reset callback is added on the first
  // access and not on each one.
  static const bool registered = (engine::StaticReset::add(&slot, [] { GameManager::Release(); }), true);
  (void)registered;
  return slot;
}

}  // namespace

GameManager* GameManager::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new GameManager());
  return slot.get();
}

// The slot is empty while the old instance goes, so windows tidying up then find no manager.
void GameManager::Release() {
  std::unique_ptr<GameManager> old = std::move(Slot());
  old.reset();
}

bool GameManager::Exists() {
  return Slot() != nullptr;
}

GameManager::~GameManager() = default;

// The launcher must not be null, as components are added to it at once.
void GameManager::InitGameCore(engine::SceneObject* launcher) {
  gameLauncherObj = engine::Handle<engine::SceneObject>(launcher);
  // Keeps Update idle until GameStart has run again.
  init = false;
  sceneMgr = engine::Handle<SceneMgr>(launcher->addComponent<SceneMgr>());
  timerManager = TimerManager::Instance();
  inputMgr = engine::Handle<InputMgr>(launcher->addComponent<InputMgr>());
  netMessageCenter = NetWork::NetMessageCenter::Instance();
  autoResGCMgr = AutoResGCMgr::Instance();
  // The window manager builds its HUD root under the UI root, so it comes once that root exists.
  if (!uiMgr) uiMgr = std::make_unique<UIMgr>(GUIHelper::GetUIRootObj());
  GameStart();
}

void GameManager::GameStart() {
  NetWork::NetMessageCenter::Instance()->Init();
  // Set last, so no tick reaches the services before the message centre is initialised.
  // InitGameCore has to come first, because it fills the pointers Update uses.
  init = true;
}

void GameManager::Update(float deltaTime) {
  if (!init) return;
  timerManager->Update(deltaTime);
  netMessageCenter->Update(deltaTime);
  autoResGCMgr->Update(deltaTime);
}

UIMgr* GameManager::GetUIMgr() {
  if (!uiMgr) engine::Log::warning("uiMgr构造异常");
  return uiMgr.get();
}

SceneMgr* GameManager::GetSceneMgr() {
  if (!sceneMgr) {
    engine::Log::warning("sceneMgr构造异常");
    return nullptr;
  }
  return sceneMgr.get();
}

void GameManager::ApplicationQuit() {
  engine::Application::quit();
}

}  // namespace PelkFramework
