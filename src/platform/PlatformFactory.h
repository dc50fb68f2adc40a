#pragma once
// The game's one face of the phone's platform layer. The base answers as a run without any platform:
// every operation does nothing and every query answers false.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Collections.h"

class PlatformFactory {
 public:
  using ResultCallback = std::function<void(bool)>;
  using Properties = engine::Dictionary<std::string, std::string>;

  virtual ~PlatformFactory() = default;

  // Made on first use; never null.
  static PlatformFactory* Instance();

  virtual void initSDK() {}
  virtual void CloseOpenAd() {}
  virtual void ToAskIDFACustomAlertView() {}
  virtual void loadInterAd() {}
  virtual void showInterAd() {}
  virtual void showInterAd(ResultCallback actionCallBack) { (void)actionCallBack; }
  virtual bool isInterLoaded() { return false; }
  virtual void loadRewardedVideo() {}
  virtual void showRewardedVideo(const std::string& tag) { (void)tag; }
  virtual void showRewardedVideo(const std::string& tag, ResultCallback actionCallBack) {
    (void)tag;
    (void)actionCallBack;
  }
  virtual void TrackRewardButtonClick(const std::string& tag) { (void)tag; }
  virtual bool isRewardLoaded() { return false; }
  virtual void showBanner() {}
  virtual void hideBanner() {}
  virtual void showComment() {}
  virtual void GameQuit() {}
  virtual bool GameABTest() { return false; }
  virtual void TAEventPropertie(const std::string& key, const std::string& jsonStr) {
    (void)key;
    (void)jsonStr;
  }
  virtual void TAEventPropertie(const std::string& key, const Properties& dic) {
    (void)key;
    (void)dic;
  }
  virtual void AdjustEvent(const std::string& token, bool isSetOrderId) {
    (void)token;
    (void)isSetOrderId;
  }
  virtual void AnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                             const std::string& token, const std::string& productId,
                                             int purchaseType, const std::string& orderId) {
    (void)number, (void)currency, (void)token, (void)productId, (void)purchaseType, (void)orderId;
  }
  virtual void AboutFirebase(const std::string& category, const std::string& action,
                             const std::string& label) {
    (void)category, (void)action, (void)label;
  }
  virtual bool isPrivacySettingsButtonEnabled() { return false; }
  virtual void PresentCMPForm() {}

  // The properties as one compact JSON object, members in the dictionary's order, made by the JSON
  // writer so that outside text is escaped.
  static std::string PropertiesJson(const Properties& dic);

 protected:
  PlatformFactory() = default;

 private:
  static std::unique_ptr<PlatformFactory> CreatePlatformInterface();
};
