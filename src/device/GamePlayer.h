#pragma once
// The phone's platform object (ads, analytics, attribution, A/B group, review, consent, quit) as the
// game's bridge reaches it: one virtual per method of the Java class. Replies come back by message name
// on the main thread, addressed to the engine object kReplyObject.
#include <memory>
#include <string>
#include <string_view>

namespace device {

inline constexpr std::string_view kGamePlayerClass = "com.tresk.GamePlayer";
inline constexpr std::string_view kReplyObject = "AndroidPlatformWrapper";
// What the bridge hands to the SDK start as the running activity.
inline constexpr std::string_view kCurrentActivity = "currentActivity";

class GamePlayer {
 public:
  virtual ~GamePlayer() = default;

  // False when the platform cannot make the object (the bridge then runs without it).
  virtual bool present() const { return true; }

  virtual void initTreskSDK(const std::string& activity, const std::string& options) = 0;
  virtual void CloseOpenAd() = 0;
  virtual bool isTreskRewardLoaded() = 0;
  virtual void showTreskRewardAd(const std::string& tag, const std::string& okMethod,
                                 const std::string& failMethod) = 0;
  virtual void TrackRewardButtonClick(const std::string& tag) = 0;
  virtual bool isTreskInterLoaded() = 0;
  virtual void showTreskInterAd(const std::string& tag, const std::string& okMethod,
                                const std::string& failMethod) = 0;
  virtual void showTreskBannerAd() = 0;
  virtual void hideTreskBannerAd() = 0;
  virtual void showComment() = 0;
  virtual void GameQuit() = 0;
  virtual bool TreskABTest() = 0;
  virtual void TAEventPropertie(const std::string& key, const std::string& jsonStr) = 0;
  virtual void TreskAdjustEvent(const std::string& token, bool isSetOrderId) = 0;
  virtual void TreskAnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                                  const std::string& token, const std::string& productId,
                                                  int purchaseType, const std::string& orderId) = 0;
  virtual void TreskAboutFirebase(const std::string& category, const std::string& action,
                                  const std::string& label) = 0;
  virtual bool isPrivacySettingsButtonEnabled() = 0;
  virtual void PresentCMPForm() = 0;
};

// The platform object, or null when there is none (or the installed one is not present).
std::shared_ptr<GamePlayer> gamePlayer();
// Installs a platform object; null leaves the game without one. The desktop one is installed at start.
void setGamePlayer(std::shared_ptr<GamePlayer> player);

// Sends a reply to the game: at the next frame begin (after delaySeconds of real time when positive)
// it becomes sendMessage(method, text) on kReplyObject, logged and dropped while that object is missing.
void postReply(std::string method, std::string text, double delaySeconds = 0.0);

}  // namespace device
