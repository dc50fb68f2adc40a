/*
 * Bridges the game to the platform's player object and turns its named replies into callbacks. A
 * show with a callback stores it in a slot, one for rewarded ads and one for interstitials, before
 * calling the platform. The slot is emptied by a reply, by a call that fails, by a newer show or
 * by the timeout counted in update(), and each of these goes through Resolve. Slots and the live
 * instance are static, so a waiting callback survives the component being destroyed and remade.
 * initSDK must run before other calls can reach the platform.
 */
#include "platform/AndroidPlatformWrapper.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include "device/GamePlayer.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"
#include "platform/IAAMgr.h"

namespace {
// Log prefixes; the two differ only by the space before the colon.
constexpr char kCallJava[] = "call java :";
constexpr char kCallJavaTrack[] = "call java:";
constexpr char kShowInterTag[] = "showInterAd";

std::string MissingObjectMessage() {
  return fmt::format("no {} object", device::kGamePlayerClass);
}
}  // namespace

// Shared by all copies of the component, while the platform object _jo belongs to each copy.
struct AndroidPlatformWrapper::Statics {
  engine::Handle<AndroidPlatformWrapper> instance;
  PendingResult reward;
  PendingResult inter;
};

AndroidPlatformWrapper::Statics& AndroidPlatformWrapper::statics() {
  static Statics state;
  // Registers the reset once. A reset drops waiting callbacks without calling them.
  static const bool registered = (engine::StaticReset::add(&state, [] { state = Statics{}; }), true);
  (void)registered;
  return state;
}

AndroidPlatformWrapper* AndroidPlatformWrapper::Instance() {
  Statics& s = statics();
  // The handle gives null once the component is destroyed, which leads to a new object being made
  // below.
  if (AndroidPlatformWrapper* live = s.instance.get()) return live;
  engine::SceneObject* object = engine::SceneObject::create(kObjectName);
  if (!object) return nullptr;
  auto* made = object->addComponent<AndroidPlatformWrapper>();
  if (!made) return nullptr;
  // Stored here as well as in awake(), so the instance is set whether or not awake() has already
  // run.
  s.instance = engine::Handle<AndroidPlatformWrapper>(made);
  engine::SceneObject::keepAcrossScenes(object);
  return made;
}

void AndroidPlatformWrapper::Bind(engine::Binder<AndroidPlatformWrapper>& b) {
  // The four ad replies are bound under the same constants that the show calls pass to the
  // platform; a name changed in one place only would lose the reply.
  b.method(kFinishRewardAd, &AndroidPlatformWrapper::PlatformCallback_FinishRewardAd)
      .method(kFailedRewardAd, &AndroidPlatformWrapper::PlatformCallback_FailedRewardAd)
      .method(kFinishInterAd, &AndroidPlatformWrapper::PlatformCallback_FinishInterAd)
      .method(kFailedInterAd, &AndroidPlatformWrapper::PlatformCallback_FailedInterAd)
      .method("OnLoadRewardResult", &AndroidPlatformWrapper::OnLoadRewardResult);
}

// A copy placed in the boot scene becomes the live one.
void AndroidPlatformWrapper::awake() {
  Statics& s = statics();
  // A second copy does not displace a live one.
  if (!s.instance.get()) s.instance = engine::Handle<AndroidPlatformWrapper>(this);
  engine::SceneObject::keepAcrossScenes(&sceneObject());
}

void AndroidPlatformWrapper::onDestroy() {
  Statics& s = statics();
  // Only the live copy clears the handle; the end of a spare copy must not disconnect the one in
  // use.
  if (s.instance.get() == this) s.instance = {};
}

// Measured in unscaled time: the game is paused (time scale 0) while it waits.
void AndroidPlatformWrapper::update() {
  // The slots are shared, so with two copies both counting, a 0.02 s frame would add 0.04 s and
  // halve the timeout.
  if (statics().instance.get() != this) return;
  const float dt = engine::Time::unscaledDeltaTime();
  Age(statics().reward, dt, "rewarded");
  Age(statics().inter, dt, "interstitial");
}

void AndroidPlatformWrapper::Age(PendingResult& slot, float dt, const char* kind) {
  // An empty slot does not age, so the wait starts from zero when a callback is stored.
  if (!slot.callback) return;
  slot.waited += dt;
  if (slot.waited < kResultTimeoutSeconds) return;
  engine::Log::warning(
      fmt::format("AndroidPlatformWrapper: no result for the {} ad after {} s; counted as failed", kind,
                  kResultTimeoutSeconds));
  // Counting a lost reply as a failure guarantees the caller an answer while the live component
  // keeps updating.
  Resolve(slot, false);
}

void AndroidPlatformWrapper::Store(PendingResult& slot, ResultCallback callback) {
  if (slot.callback) {
    engine::Log::warning("AndroidPlatformWrapper: a new show replaces one still waiting; that one failed");
    // The older caller is answered before its callback is overwritten; otherwise it would never
    // hear back.
    Resolve(slot, false);
  }
  slot.callback = std::move(callback);
  slot.waited = 0.f;
}

void AndroidPlatformWrapper::Resolve(PendingResult& slot, bool result) {
  // The slot is emptied before the callback runs, so the callback may start another show and store
  // its own without that being cleared here. It also makes a second reply to the same show
  // harmless: it finds no callback.
  ResultCallback callback = std::exchange(slot.callback, nullptr);
  slot.waited = 0.f;
  if (callback) callback(result);
}

bool AndroidPlatformWrapper::HasRewardCallBack() {
  return static_cast<bool>(statics().reward.callback);
}

bool AndroidPlatformWrapper::HasInterCallBack() {
  return static_cast<bool>(statics().inter.callback);
}

// Returns true only if the call ran without throwing. A missing platform object is thrown as an
// error too, so it is logged in the same way as a failed call.
bool AndroidPlatformWrapper::CallCaught(const char* prefix,
                                        const std::function<void(device::GamePlayer&)>& call) {
  try {
    if (!_jo) throw std::runtime_error(MissingObjectMessage());
    call(*_jo);
    return true;
  } catch (const std::exception& e) {
    engine::Log::error(std::string(prefix) + e.what());
  } catch (...) {
    // Catches what does not derive from std::exception, so nothing thrown by the call leaves this
    // method.
    engine::Log::error(std::string(prefix) + "unknown error");
  }
  return false;
}

void AndroidPlatformWrapper::CallGuarded(const std::function<void(device::GamePlayer&)>& call) {
  // Differs from CallCaught in being silent when the platform object is missing; errors from the
  // call itself are still logged.
  if (_jo) CallCaught(kCallJava, call);
}

bool AndroidPlatformWrapper::Query(bool withoutObject,
                                   const std::function<bool(device::GamePlayer&)>& query) {
  if (!_jo) return withoutObject;
  // Set only when the query returns, so a query that throws also gives the withoutObject answer.
  bool answer = withoutObject;
  CallCaught(kCallJava, [&](device::GamePlayer& jo) { answer = query(jo); });
  return answer;
}

// A show that does not reach the platform gets no reply, so its caller is answered false at once.
void AndroidPlatformWrapper::ShowAd(const char* what, PendingResult& slot,
                                    const std::function<void(device::GamePlayer&)>& call) {
  // Success means only that the request was delivered; the result comes later through a
  // PlatformCallback method or the timeout.
  if (CallCaught(kCallJava, call)) return;
  // Empty when the caller passed no callback, or when a reply already came during the call.
  if (!slot.callback) return;
  engine::Log::warning(fmt::format("AndroidPlatformWrapper: {} not shown; counted as failed", what));
  Resolve(slot, false);
}

void AndroidPlatformWrapper::initSDK() {
  try {
    // Until this succeeds, queries give their fallback answers and shows with a callback are
    // answered false.
    _jo = device::gamePlayer();
    if (!_jo) throw std::runtime_error(fmt::format("{} cannot be made", device::kGamePlayerClass));
    _jo->initTreskSDK(std::string(device::kCurrentActivity), "");
  } catch (const std::exception& e) {
    engine::Log::error(std::string(kCallJava) + e.what());
  }
}

void AndroidPlatformWrapper::CloseOpenAd() {
  CallGuarded([](device::GamePlayer& jo) { jo.CloseOpenAd(); });
}

bool AndroidPlatformWrapper::isRewardLoaded() {
  return Query(false, [](device::GamePlayer& jo) { return jo.isTreskRewardLoaded(); });
}

void AndroidPlatformWrapper::showRewardedVideo(const std::string& tag) {
  // No callback is stored, so if none is waiting, the reply is logged and has no further effect.
  CallCaught(kCallJava,
             [&](device::GamePlayer& jo) { jo.showTreskRewardAd(tag, kFinishRewardAd, kFailedRewardAd); });
}

void AndroidPlatformWrapper::showRewardedVideo(const std::string& tag, ResultCallback actionCallBack) {
  PendingResult& slot = statics().reward;
  // Stored before the show, since a reply may arrive during the call and ShowAd needs the slot to
  // report a failure.
  Store(slot, std::move(actionCallBack));
  ShowAd("rewarded ad", slot,
         [&](device::GamePlayer& jo) { jo.showTreskRewardAd(tag, kFinishRewardAd, kFailedRewardAd); });
}

void AndroidPlatformWrapper::TrackRewardButtonClick(const std::string& tag) {
  CallCaught(kCallJavaTrack, [&](device::GamePlayer& jo) { jo.TrackRewardButtonClick(tag); });
}

bool AndroidPlatformWrapper::isInterLoaded() {
  return Query(false, [](device::GamePlayer& jo) { return jo.isTreskInterLoaded(); });
}

void AndroidPlatformWrapper::showInterAd() {
  CallCaught(kCallJava, [](device::GamePlayer& jo) {
    jo.showTreskInterAd(kShowInterTag, kFinishInterAd, kFailedInterAd);
  });
}

void AndroidPlatformWrapper::showInterAd(ResultCallback actionCallBack) {
  // A separate slot from the rewarded one, so a waiting rewarded ad is not failed by an
  // interstitial.
  PendingResult& slot = statics().inter;
  Store(slot, std::move(actionCallBack));
  ShowAd("interstitial", slot,
         [](device::GamePlayer& jo) { jo.showTreskInterAd(kShowInterTag, kFinishInterAd, kFailedInterAd); });
}

void AndroidPlatformWrapper::showBanner() {
  CallCaught(kCallJava, [](device::GamePlayer& jo) { jo.showTreskBannerAd(); });
}

void AndroidPlatformWrapper::hideBanner() {
  CallCaught(kCallJava, [](device::GamePlayer& jo) { jo.hideTreskBannerAd(); });
}

void AndroidPlatformWrapper::showComment() {
  CallCaught(kCallJava, [](device::GamePlayer& jo) { jo.showComment(); });
}

void AndroidPlatformWrapper::GameQuit() {
  CallCaught(kCallJava, [](device::GamePlayer& jo) { jo.GameQuit(); });
}

bool AndroidPlatformWrapper::GameABTest() {
  // The test counts as on when the platform object is missing or the query fails.
  return Query(true, [](device::GamePlayer& jo) { return jo.TreskABTest(); });
}

void AndroidPlatformWrapper::TAEventPropertie(const std::string& key, const std::string& jsonStr) {
  // Logged before the guard, so the event shows in the log even when there is no platform object
  // to take it.
  engine::Log::info("AndroidPlatformWrapper EventPropertie:" + jsonStr);
  CallGuarded([&](device::GamePlayer& jo) { jo.TAEventPropertie(key, jsonStr); });
}

void AndroidPlatformWrapper::AdjustEvent(const std::string& token, bool isSetOrderId) {
  CallGuarded([&](device::GamePlayer& jo) { jo.TreskAdjustEvent(token, isSetOrderId); });
}

void AndroidPlatformWrapper::AnalyticsPurchaseSecondVerify(const std::string& number,
                                                           const std::string& currency,
                                                           const std::string& token,
                                                           const std::string& productId, int purchaseType,
                                                           const std::string& orderId) {
  CallGuarded([&](device::GamePlayer& jo) {
    jo.TreskAnalyticsPurchaseSecondVerify(number, currency, token, productId, purchaseType, orderId);
  });
}

void AndroidPlatformWrapper::AboutFirebase(const std::string& category, const std::string& action,
                                           const std::string& label) {
  CallGuarded([&](device::GamePlayer& jo) { jo.TreskAboutFirebase(category, action, label); });
}

bool AndroidPlatformWrapper::isPrivacySettingsButtonEnabled() {
  return Query(false, [](device::GamePlayer& jo) { return jo.isPrivacySettingsButtonEnabled(); });
}

void AndroidPlatformWrapper::PresentCMPForm() {
  CallGuarded([](device::GamePlayer& jo) { jo.PresentCMPForm(); });
}

void AndroidPlatformWrapper::PlatformCallback_FinishRewardAd(const std::string& jsonStr) {
  engine::Log::info(std::string(kFinishRewardAd) + ":" + jsonStr);
  // The reply text is only logged; the outcome depends on which method was called. After a timeout
  // the slot is empty, and a late reply then changes nothing.
  Resolve(statics().reward, true);
}

void AndroidPlatformWrapper::PlatformCallback_FailedRewardAd(const std::string& jsonStr) {
  engine::Log::info(std::string(kFailedRewardAd) + ":" + jsonStr);
  Resolve(statics().reward, false);
}

void AndroidPlatformWrapper::PlatformCallback_FinishInterAd(const std::string& jsonStr) {
  engine::Log::info(std::string(kFinishInterAd) + ":" + jsonStr);
  Resolve(statics().inter, true);
}

void AndroidPlatformWrapper::PlatformCallback_FailedInterAd(const std::string& jsonStr) {
  engine::Log::info(std::string(kFailedInterAd) + ":" + jsonStr);
  // A failure reply answers at once instead of leaving the caller to the timeout.
  Resolve(statics().inter, false);
}

// Only the exact text "true" counts as loaded.
void AndroidPlatformWrapper::OnLoadRewardResult(const std::string& isLoad) {
  // Reports loading, not showing, so it goes to the ad manager and leaves both slots alone.
  IAAMgr::Instance()->NotifyAll(isLoad == "true");
}
