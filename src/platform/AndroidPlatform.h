/*
 * Implements the PlatformFactory interface for the phone by pure delegation; the class has no
 * fields, so any instance behaves the same.
 */
#pragma once
// The platform of the phone build: every operation goes to the platform wrapper component.
#include <string>

#include "platform/PlatformFactory.h"

class AndroidPlatform : public PlatformFactory {
 public:
  void initSDK() override;
  void CloseOpenAd() override;
  void showInterAd() override;
  // The callback gets false when the ad cannot be shown; the overload without one reports nothing
  // to its caller.
  void showInterAd(ResultCallback actionCallBack) override;
  bool isInterLoaded() override;
  void showRewardedVideo(const std::string& tag) override;
  void showRewardedVideo(const std::string& tag, ResultCallback actionCallBack) override;
  void TrackRewardButtonClick(const std::string& tag) override;
  bool isRewardLoaded() override;
  void showBanner() override;
  void hideBanner() override;
  void showComment() override;
  void GameQuit() override;
  // True when the platform cannot be asked, while the other queries then answer false.
  bool GameABTest() override;
  void TAEventPropertie(const std::string& key, const std::string& jsonStr) override;
  // Turns the properties into JSON text and hands it to the overload above.
  void TAEventPropertie(const std::string& key, const Properties& dic) override;
  void AdjustEvent(const std::string& token, bool isSetOrderId) override;
  void AnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                     const std::string& token, const std::string& productId, int purchaseType,
                                     const std::string& orderId) override;
  void AboutFirebase(const std::string& category, const std::string& action,
                     const std::string& label) override;
  bool isPrivacySettingsButtonEnabled() override;
  void PresentCMPForm() override;
};
