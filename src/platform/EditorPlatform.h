#pragma once
// The answers of a run without the platform layer: ads are loaded and succeed at once, the A/B group
// is A, analytics are only logged. Not made by the factory; for desktop tools and tests.
#include <string>

#include "platform/PlatformFactory.h"

class EditorPlatform : public PlatformFactory {
 public:
  void initSDK() override;
  void showInterAd() override {}
  void showInterAd(ResultCallback actionCallBack) override;
  bool isInterLoaded() override { return true; }
  void showRewardedVideo(const std::string&) override {}
  void showRewardedVideo(const std::string& tag, ResultCallback actionCallBack) override;
  bool isRewardLoaded() override { return true; }
  void GameQuit() override;
  bool GameABTest() override { return true; }
  void TAEventPropertie(const std::string& key, const std::string& jsonStr) override;
  void TAEventPropertie(const std::string& key, const Properties& dic) override;
};
