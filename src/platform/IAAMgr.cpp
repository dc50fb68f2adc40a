/*
 * Puts a pause and a mute around each full-screen ad handed to PlatformFactory and undoes them
 * when the result arrives. A show runs through BeginShow, the platform, then OnRewardedResult or
 * OnInterResult. Both call EndShow before restoring anything, since RestoreTime and RestoreAudio
 * act only once _openShows is 0. A show that a purchase removes skips this path and answers true
 * at once. Loading signs register here and hear about readiness through NotifyAll.
 */
#include "platform/IAAMgr.h"

#include <algorithm>
#include <exception>

#include "core/PelkFramework/AudioCtrl.h"
#include "data/player/PlayerMgr.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "platform/PlatformFactory.h"
#include "platform/VideoLoadItem.h"

namespace {
constexpr char kAdShowEvent[] = "qv_ad_show";
constexpr char kAdPos[] = "ad_pos";

// A caller's failure must not leave the game paused or muted.
template <class F>
void RunLogged(F&& step) {
  try {
    step();
  } catch (const std::exception& e) {
    engine::Log::exception(e, "IAAMgr ad result");
  } catch (...) {
    engine::Log::error("IAAMgr ad result: unknown error");
  }
}
// Null also while the manager exists but holds no player, so callers need one test before reading
// the record.
PlayerMgr* Players() {
  PlayerMgr* players = PlayerMgr::Instance();
  return players && players->GetPlayer() ? players : nullptr;
}

bool Offline() {
  return engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

}  // namespace

IAAMgr::IAAMgr() {
  _videoLoadItems.reserve(10);
}

bool IAAMgr::NoAds() const {
  const PlayerMgr* players = Players();
  return players && players->GetIAPNoAd();
}

bool IAAMgr::NoAllAds() const {
  const PlayerMgr* players = Players();
  return players && players->GetIAPNoAllAd();
}

bool IAAMgr::IsRewardLoaded() {
  if (NoAllAds() || NoAds()) return true;
  return PlatformFactory::Instance()->isRewardLoaded();
}

bool IAAMgr::IsInterLoaded() {
  if (NoAllAds() || NoAds()) return true;
  return PlatformFactory::Instance()->isInterLoaded();
}

void IAAMgr::SendAdShow(const std::string& adPos) {
  PlatformFactory::Instance()->TAEventPropertie(kAdShowEvent, PlatformFactory::Properties{{kAdPos, adPos}});
}

// Shows are counted, not flagged: with two open, the first answer lowers the count to 1 and the
// game stays paused, and the second brings it to 0.
void IAAMgr::BeginShow() {
  ++_openShows;
  engine::Time::setTimeScale(0.f);
  PelkFramework::AudioCtrl::Instance()->SwitchAudioListener(false);
}

bool IAAMgr::EndShow() {
  // Held at 0, because a count of -1 would make the next open show read as 0 and let time run
  // during it.
  _openShows = std::max(0, _openShows - 1);
  return _openShows == 0;
}

void IAAMgr::RestoreTime() {
  if (_openShows == 0) engine::Time::setTimeScale(1.f);
}

// To the player's sound setting, not to whatever it was before the ad.
void IAAMgr::RestoreAudio() {
  if (_openShows != 0) return;
  const PlayerMgr* players = Players();
  const bool on = !players || players->GetPlayer()->isVolumePlay;
  PelkFramework::AudioCtrl::Instance()->SwitchAudioListener(on);
}

void IAAMgr::ShowRewardedVideo(const std::string& tag, ResultCallback callback) {
  if (NoAllAds()) {
    if (callback) callback(true);
    return;
  }
  if (Offline() && IsRewardLoaded()) SendAdShow("NotReachable");
  // Must come before the platform call: a platform may answer inside it, as EditorPlatform does,
  // and a pause applied after that answer would have nothing left to lift it.
  BeginShow();
  PlatformFactory::Instance()->showRewardedVideo(tag, [callback = std::move(callback)](bool result) {
    IAAMgr::Instance()->OnRewardedResult(result, callback);
  });
}

// Time comes back before the callback, so a pausing window the callback opens stays paused.
void IAAMgr::OnRewardedResult(bool result, const ResultCallback& callback) {
  EndShow();
  RestoreTime();
  if (callback) RunLogged([&] { callback(result); });
  RestoreAudio();
}

void IAAMgr::ShowInterVideo(ResultCallback callback) {
  if (NoAds()) {
    if (callback) callback(true);
    return;
  }
  if (Offline() && IsInterLoaded()) SendAdShow("NotReachable");
  BeginShow();
  PlatformFactory::Instance()->showInterAd(
      [callback = std::move(callback)](bool result) { IAAMgr::Instance()->OnInterResult(result, callback); });
}

// Only an interstitial watched to the end counts toward the daily watch-ad attribution.
void IAAMgr::OnInterResult(bool result, const ResultCallback& callback) {
  EndShow();
  if (result) {
    // Guarded apart from the callback, so a failure in the event or the attribution still lets
    // time, callback and sound follow.
    RunLogged([&] {
      SendAdShow("Interstitial");
      if (PlayerMgr* players = Players()) {
        players->UpdateAdjustWatchAd();
        players->player().lastAdsTime = players->Now();
        players->CheckWatchAdAdjust();
      }
    });
  }
  RestoreTime();
  if (callback) RunLogged([&] { callback(result); });
  RestoreAudio();
}

void IAAMgr::ShowBanner() {
  if (NoAds()) return;
  PlatformFactory::Instance()->showBanner();
}

void IAAMgr::TrackRewardButtonClick(const std::string& tag) {
  PlatformFactory::Instance()->TrackRewardButtonClick(tag);
}

void IAAMgr::CloseOpenAd() {
  PlatformFactory::Instance()->CloseOpenAd();
}

void IAAMgr::NotifyAll(bool isLoad) {
  // Owners of the full ad removal count as having an ad even when isLoad is false, as their
  // rewarded shows succeed without one.
  const bool available = isLoad || NoAllAds();
  // By index over a copy: a sign may register or leave while it is told.
  const std::vector<engine::Handle<VideoLoadItem>> items = _videoLoadItems;
  for (const auto& handle : items) {
    if (VideoLoadItem* item = handle.get()) item->Check(available);
  }
}

void IAAMgr::RegisterVideoLoadItem(VideoLoadItem* item) {
  if (!item) return;
  auto listed = std::find_if(_videoLoadItems.begin(), _videoLoadItems.end(),
                             [item](const auto& h) { return h.get() == item; });
  // A sign that registers twice keeps one entry and is told once per NotifyAll.
  if (listed == _videoLoadItems.end()) _videoLoadItems.emplace_back(item);
}

void IAAMgr::UnRegisterVideoLoadItem(VideoLoadItem* item) {
  // Entries whose sign has gone are swept out as well, so dead handles do not pile up.
  std::erase_if(_videoLoadItems, [item](const auto& h) { return h.get() == item || !h.get(); });
}
