#pragma once
// The only way the game shows ads. It honours the two ad-removal purchases of the player's record, and
// around every shown full-screen ad pauses the game and mutes it until the result arrives. Without a
// record it acts for a player without purchases and with sound on.
#include <functional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "engine/core/Handle.h"

class VideoLoadItem;

class IAAMgr : public Foundation::Singleton<IAAMgr> {
 public:
  using ResultCallback = std::function<void(bool)>;

  IAAMgr();

  int InterStartGameCount() const { return _interStartGameCount; }
  void SetInterStartGameCount(int value) { _interStartGameCount = value; }

  bool IsRewardLoaded();
  bool IsInterLoaded();
  // The tag names the placement and reaches the platform unchanged.
  void ShowRewardedVideo(const std::string& tag, ResultCallback callback);
  void ShowInterVideo(ResultCallback callback);
  void ShowBanner();
  void TrackRewardButtonClick(const std::string& tag);
  void CloseOpenAd();

  // Tells every registered loading sign whether a rewarded ad is ready.
  void NotifyAll(bool isLoad);
  void RegisterVideoLoadItem(VideoLoadItem* item);
  void UnRegisterVideoLoadItem(VideoLoadItem* item);

  // Ads shown and not answered yet; the game stays paused while any is.
  int OpenShows() const { return _openShows; }

 private:
  bool NoAds() const;
  bool NoAllAds() const;
  void SendAdShow(const std::string& adPos);
  void BeginShow();
  void OnRewardedResult(bool result, const ResultCallback& callback);
  void OnInterResult(bool result, const ResultCallback& callback);
  // Counts the show as answered; true when no other is still open.
  bool EndShow();
  void RestoreTime();
  void RestoreAudio();

  int _interStartGameCount = 0;
  std::vector<engine::Handle<VideoLoadItem>> _videoLoadItems;
  int _openShows = 0;
};
