#pragma once
// Paths under the writable data folder, the version keys of the preference store, and the settings of
// the script-bundle and hot-update layer. The content-server addresses are https settings: a host points
// them at its own server; downloads from them are used only once their checksums match (HotUpdateFetcher).
#include <string>
#include <string_view>

namespace PelkFramework {

class AppConst {
 public:
  static constexpr bool LuaByteMode = false;
  static constexpr std::string_view AppName = "PelkFramework";
  static constexpr std::string_view ExtName = ".cab";
  static constexpr std::string_view VersionFileName = "versions.txt";
  static constexpr std::string_view LuaBundlePrefix = "lua/";
  static constexpr std::string_view KEY_BASE_APK_VERSION = "__PACKAGE_VERSION__";
  static constexpr std::string_view KEY_APK_BUILD_VERSION = "__PACKAGE_BUILD_VERSION__";
  static constexpr std::string_view KEY_APP_CURRENT_VERSION = "__CURRENT_VERSION__";
  static constexpr std::string_view KEY_CACHE_HOTFIX_VERSION = "__CACHE_HOTFIX_VERSION__";
  static constexpr int AUTO_DOWNLOAD_SIZE = 2048;
  static constexpr std::string_view SplashVideoName = "splash_video.mp4";
  static constexpr std::string_view StoryVideoName = "story_video.mp4";

  static inline bool SimulateMode = false;
  static inline bool LuaBundleMode = true;
  static inline bool CheckUpdate = true;
  static inline int GameFrameRate = 30;
  // Settings with the development server's values; https only.
  static inline std::string CDNUrl = "https://dev.pelkframework.local:6688/PelkFramework/cdn/{0}/{1}";
  static inline std::string BakCDNUrl = "https://dev.pelkframework.local:6688/PelkFramework/cdn/{0}/{1}";
  static inline std::string VersionHttpUrl =
      "https://dev.pelkframework.local:6688/PelkFramework/versioncontrol/{0}/{1}?p={2}&v={3}";
  static inline std::string BakVersionHttpUrl =
      "https://dev.pelkframework.local:6688/PelkFramework/versioncontrol/{0}/{1}?p={2}&v={3}";
  static inline std::string AppDownloadUrl =
      "https://dev.pelkframework.local:6688/PelkFramework/Applications";
  static inline std::string ServerListUrl =
      "https://dev.pelkframework.local:6688/PelkFramework/serverlist/{0}/{1}?p={2}&v={3}";

  // True only inside the development editor on Windows; never in this build.
  static bool DebugMode();
  // The persistent data folder, read anew on every call.
  static std::string AssetPath();
  // Built from AssetPath on the first read and cached while not empty.
  static const std::string& CachePath();
  static const std::string& UpdateCachePath();
  static const std::string& DataPath();
};

}  // namespace PelkFramework
