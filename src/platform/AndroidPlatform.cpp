/*
 * Forwards each platform operation to the wrapper component, which is looked up anew on every call
 * because it can be destroyed and remade. Where there is no wrapper, commands do nothing, shows
 * with a callback answer false, and queries return a fixed answer. No state is kept here, so
 * pending ad callbacks live in the wrapper.
 */
#include "platform/AndroidPlatform.h"

#include "engine/core/Log.h"
#include "platform/AndroidPlatformWrapper.h"

namespace {
// The wrapper is remade on demand, so this is null only without a running engine.
AndroidPlatformWrapper* Wrapper() {
  return AndroidPlatformWrapper::Instance();
}
}  // namespace

void AndroidPlatform::initSDK() {
  if (auto* w = Wrapper()) w->initSDK();
}
void AndroidPlatform::CloseOpenAd() {
  if (auto* w = Wrapper()) w->CloseOpenAd();
}
void AndroidPlatform::showInterAd() {
  if (auto* w = Wrapper()) w->showInterAd();
}
void AndroidPlatform::showInterAd(ResultCallback actionCallBack) {
  if (auto* w = Wrapper()) {
    // The callback is moved only in this branch, so the other branch can still call it.
    w->showInterAd(std::move(actionCallBack));
  } else if (actionCallBack) {
    // The caller may be waiting for this answer, so it must come even when no ad can be shown.
    actionCallBack(false);
  }
}
bool AndroidPlatform::isInterLoaded() {
  auto* w = Wrapper();
  return w && w->isInterLoaded();
}
void AndroidPlatform::showRewardedVideo(const std::string& tag) {
  if (auto* w = Wrapper()) w->showRewardedVideo(tag);
}
void AndroidPlatform::showRewardedVideo(const std::string& tag, ResultCallback actionCallBack) {
  if (auto* w = Wrapper()) {
    // Same contract as the interstitial: the wrapper takes over the callback, or it is answered
    // false here.
    w->showRewardedVideo(tag, std::move(actionCallBack));
  } else if (actionCallBack) {
    actionCallBack(false);
  }
}
void AndroidPlatform::TrackRewardButtonClick(const std::string& tag) {
  if (auto* w = Wrapper()) w->TrackRewardButtonClick(tag);
}
bool AndroidPlatform::isRewardLoaded() {
  auto* w = Wrapper();
  return w && w->isRewardLoaded();
}
void AndroidPlatform::showBanner() {
  if (auto* w = Wrapper()) w->showBanner();
}
void AndroidPlatform::hideBanner() {
  if (auto* w = Wrapper()) w->hideBanner();
}
void AndroidPlatform::showComment() {
  if (auto* w = Wrapper()) w->showComment();
}
void AndroidPlatform::GameQuit() {
  if (auto* w = Wrapper()) w->GameQuit();
}
bool AndroidPlatform::GameABTest() {
  auto* w = Wrapper();
  // Unlike the other queries, this one answers true without a wrapper, matching the wrapper's own
  // answer when it has no platform object.
  return !w || w->GameABTest();
}
void AndroidPlatform::TAEventPropertie(const std::string& key, const std::string& jsonStr) {
  if (auto* w = Wrapper()) w->TAEventPropertie(key, jsonStr);
}
void AndroidPlatform::TAEventPropertie(const std::string& key, const Properties& dic) {
  const std::string json = PropertiesJson(dic);
  engine::Log::info("AndroidPlatform EventPropertie:" + json);
  // The string overload does the sending, so both forms take the same path; the line above logs
  // the text even when no wrapper exists.
  TAEventPropertie(key, json);
}
void AndroidPlatform::AdjustEvent(const std::string& token, bool isSetOrderId) {
  if (auto* w = Wrapper()) w->AdjustEvent(token, isSetOrderId);
}
void AndroidPlatform::AnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                                    const std::string& token, const std::string& productId,
                                                    int purchaseType, const std::string& orderId) {
  if (auto* w = Wrapper())
    w->AnalyticsPurchaseSecondVerify(number, currency, token, productId, purchaseType, orderId);
}
void AndroidPlatform::AboutFirebase(const std::string& category, const std::string& action,
                                    const std::string& label) {
  if (auto* w = Wrapper()) w->AboutFirebase(category, action, label);
}
bool AndroidPlatform::isPrivacySettingsButtonEnabled() {
  auto* w = Wrapper();
  return w && w->isPrivacySettingsButtonEnabled();
}
void AndroidPlatform::PresentCMPForm() {
  if (auto* w = Wrapper()) w->PresentCMPForm();
}
