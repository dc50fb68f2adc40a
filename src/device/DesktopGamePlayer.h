#pragma once
// The platform object of a desktop run: ads are always loaded and every show succeeds after a short
// real-time delay; analytics and attribution reports are appended as JSON lines to a file.
#include <string>

#include <nlohmann/json.hpp>

#include "device/GamePlayer.h"

namespace device {

struct DesktopGamePlayerOptions {
  double adDelaySeconds = 0.5;
  bool abTest = false;
  // Empty: "platform_events.jsonl" in the application's data folder.
  std::string eventsFile;
};

class DesktopGamePlayer final : public GamePlayer {
 public:
  explicit DesktopGamePlayer(DesktopGamePlayerOptions options = {}) : options_(std::move(options)) {}

  void initTreskSDK(const std::string&, const std::string&) override {}
  void CloseOpenAd() override {}
  bool isTreskRewardLoaded() override { return true; }
  void showTreskRewardAd(const std::string& tag, const std::string& okMethod,
                         const std::string& failMethod) override;
  void TrackRewardButtonClick(const std::string&) override {}
  bool isTreskInterLoaded() override { return true; }
  void showTreskInterAd(const std::string& tag, const std::string& okMethod,
                        const std::string& failMethod) override;
  void showTreskBannerAd() override {}
  void hideTreskBannerAd() override {}
  void showComment() override {}
  void GameQuit() override;
  bool TreskABTest() override { return options_.abTest; }
  void TAEventPropertie(const std::string& key, const std::string& jsonStr) override;
  void TreskAdjustEvent(const std::string& token, bool isSetOrderId) override;
  void TreskAnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                          const std::string& token, const std::string& productId,
                                          int purchaseType, const std::string& orderId) override;
  void TreskAboutFirebase(const std::string& category, const std::string& action,
                          const std::string& label) override;
  bool isPrivacySettingsButtonEnabled() override { return false; }
  void PresentCMPForm() override {}

  // Where the reports go.
  std::string eventsFile() const;

 private:
  void append(const nlohmann::ordered_json& line) const;

  DesktopGamePlayerOptions options_;
};

}  // namespace device
