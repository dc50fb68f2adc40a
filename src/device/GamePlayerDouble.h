#pragma once
// A platform object for tests: scripted flags and ad outcomes, and every call recorded with its
// arguments, in order, stamped with the engine frame.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "device/GamePlayer.h"

namespace device {

// How one show is answered.
enum class AdOutcome {
  Success,  // the ok method
  Failure,  // the fail method
  Twice,    // the ok method two times
  Never,    // no reply at all
  Manual,   // kept in pending() until the test answers it
};

struct AdScript {
  AdOutcome outcome = AdOutcome::Manual;
  double delaySeconds = 0.0;  // real time before the reply; > 0 makes it late
};

struct GamePlayerCall {
  std::string method;
  std::vector<std::string> args;
  int64_t frame = 0;

  // "showTreskRewardAd(bonus,PlatformCallback_FinishRewardAd,PlatformCallback_FailedRewardAd)"
  std::string text() const;
};

struct PendingShow {
  std::string method;  // showTreskRewardAd or showTreskInterAd
  std::string tag;
  std::string okMethod;
  std::string failMethod;
};

class GamePlayerDouble final : public GamePlayer {
 public:
  bool isPresent = true;
  bool rewardLoaded = true;
  bool interLoaded = true;
  bool abTest = true;
  bool privacyEnabled = false;
  // Used for a show when its queue is empty.
  AdScript rewardDefault;
  AdScript interDefault;

  void queueReward(AdOutcome outcome, double delaySeconds = 0.0);
  void queueInter(AdOutcome outcome, double delaySeconds = 0.0);
  // Every later call of that Java method throws std::runtime_error(message).
  void failOn(std::string method, std::string message);

  const std::vector<GamePlayerCall>& calls() const { return calls_; }
  std::vector<std::string> texts() const;
  std::vector<GamePlayerCall> callsTo(std::string_view method) const;
  const std::vector<PendingShow>& pending() const { return pending_; }
  // Answers a pending show with its ok or fail method, at the next frame begin.
  void answer(std::size_t index, bool success);
  // Any reply by name, prompted or not, at the next frame begin.
  static void deliver(std::string method, std::string text) { postReply(std::move(method), std::move(text)); }
  void clear();

  bool present() const override { return isPresent; }
  void initTreskSDK(const std::string& activity, const std::string& options) override;
  void CloseOpenAd() override;
  bool isTreskRewardLoaded() override;
  void showTreskRewardAd(const std::string& tag, const std::string& okMethod,
                         const std::string& failMethod) override;
  void TrackRewardButtonClick(const std::string& tag) override;
  bool isTreskInterLoaded() override;
  void showTreskInterAd(const std::string& tag, const std::string& okMethod,
                        const std::string& failMethod) override;
  void showTreskBannerAd() override;
  void hideTreskBannerAd() override;
  void showComment() override;
  void GameQuit() override;
  bool TreskABTest() override;
  void TAEventPropertie(const std::string& key, const std::string& jsonStr) override;
  void TreskAdjustEvent(const std::string& token, bool isSetOrderId) override;
  void TreskAnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                          const std::string& token, const std::string& productId,
                                          int purchaseType, const std::string& orderId) override;
  void TreskAboutFirebase(const std::string& category, const std::string& action,
                          const std::string& label) override;
  bool isPrivacySettingsButtonEnabled() override;
  void PresentCMPForm() override;

 private:
  void record(std::string method, std::vector<std::string> args);
  void show(std::string method, std::deque<AdScript>& queue, const AdScript& fallback, const std::string& tag,
            const std::string& okMethod, const std::string& failMethod);

  std::vector<GamePlayerCall> calls_;
  std::vector<PendingShow> pending_;
  std::deque<AdScript> rewardQueue_;
  std::deque<AdScript> interQueue_;
  std::map<std::string, std::string, std::less<>> failures_;
};

}  // namespace device
