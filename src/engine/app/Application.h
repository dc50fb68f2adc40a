#pragma once
// Facts about the running application, quit, pause and focus.
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

enum class RuntimePlatform : int { LinuxPlayer = 0, Android = 1, IPhonePlayer = 2 };

// How the device reaches the internet; only "none" against "some" matters to the game.
enum class NetworkReachability : int {
  NotReachable = 0,
  ReachableViaCarrierData = 1,
  ReachableViaLocalArea = 2
};

enum class SystemLanguage : int {
  Arabic,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Danish,
  English,
  French,
  German,
  Indonesian,
  Japanese,
  Korean,
  Portuguese,
  Russian,
  Swedish,
  Thai,
  Unknown,
};

// "zh_CN.UTF-8" -> ChineseSimplified and so on; anything unrecognised is English.
SystemLanguage languageFromLocale(std::string_view locale);
// From LC_ALL, else LANG.
SystemLanguage languageFromEnvironment();
// $XDG_DATA_HOME/quarnfell, else ~/.local/share/quarnfell.
std::string defaultPersistentDataPath();

class Application {
 public:
  static std::string persistentDataPath();
  static std::string streamingAssetsPath();
  static RuntimePlatform platform();
  static void setPlatform(RuntimePlatform platform);
  static SystemLanguage systemLanguage();
  static void setSystemLanguage(SystemLanguage language);
  // A desktop is on its local network; a test may take it away.
  static NetworkReachability internetReachability();
  static void setInternetReachability(NetworkReachability reachability);
  static bool isPlaying();
  // Records a request (repeats ignored); the teardown runs after this frame's render phase.
  static void quit();
  static bool quitRequested();
  // Synchronous, between frames: onApplicationPause / onApplicationFocus in update order.
  static void setPaused(bool paused);
  static void setFocus(bool focused);
  // The handler hears every message while the returned ScopedHook lives.
  static ScopedHook onLogMessage(std::function<void(const LogEntry&)> handler);
};

}  // namespace engine
