#pragma once
// The scene component that holds the phone's platform object and receives its replies by message name.
// Each show's result callback runs at most once: it is taken out before it runs, so a repeated or late
// reply finds nothing. A show the platform never answers is given up as failed after
// kResultTimeoutSeconds of unscaled play, so the game is not left paused.
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/template/Binder.h"

namespace device {
class GamePlayer;
}

class AndroidPlatformWrapper : public engine::Behaviour {
 public:
  using ResultCallback = std::function<void(bool)>;

  static constexpr char kObjectName[] = "AndroidPlatformWrapper";
  static constexpr char kFinishRewardAd[] = "PlatformCallback_FinishRewardAd";
  static constexpr char kFailedRewardAd[] = "PlatformCallback_FailedRewardAd";
  static constexpr char kFinishInterAd[] = "PlatformCallback_FinishInterAd";
  static constexpr char kFailedInterAd[] = "PlatformCallback_FailedInterAd";
  static constexpr float kResultTimeoutSeconds = 120.f;

  // The live component; made on a persistent object of kObjectName when there is none.
  static AndroidPlatformWrapper* Instance();
  static void Bind(engine::Binder<AndroidPlatformWrapper>& b);

  // The platform object, or null when it was never made.
  device::GamePlayer* jo() const { return _jo.get(); }

  void initSDK();
  void CloseOpenAd();
  bool isRewardLoaded();
  void showRewardedVideo(const std::string& tag);
  void showRewardedVideo(const std::string& tag, ResultCallback actionCallBack);
  void TrackRewardButtonClick(const std::string& tag);
  bool isInterLoaded();
  void showInterAd();
  void showInterAd(ResultCallback actionCallBack);
  void showBanner();
  void hideBanner();
  void showComment();
  void GameQuit();
  bool GameABTest();
  void TAEventPropertie(const std::string& key, const std::string& jsonStr);
  void AdjustEvent(const std::string& token, bool isSetOrderId);
  void AnalyticsPurchaseSecondVerify(const std::string& number, const std::string& currency,
                                     const std::string& token, const std::string& productId, int purchaseType,
                                     const std::string& orderId);
  void AboutFirebase(const std::string& category, const std::string& action, const std::string& label);
  bool isPrivacySettingsButtonEnabled();
  void PresentCMPForm();

  // Replies from the platform layer.
  void PlatformCallback_FinishRewardAd(const std::string& jsonStr);
  void PlatformCallback_FailedRewardAd(const std::string& jsonStr);
  void PlatformCallback_FinishInterAd(const std::string& jsonStr);
  void PlatformCallback_FailedInterAd(const std::string& jsonStr);
  void OnLoadRewardResult(const std::string& isLoad);

  // Whether a show of that kind is waiting for its result.
  static bool HasRewardCallBack();
  static bool HasInterCallBack();

 protected:
  void awake() override;
  void onDestroy() override;
  void update() override;

 private:
  struct PendingResult {
    ResultCallback callback;
    float waited = 0.f;
  };
  struct Statics;
  static Statics& statics();

  // Stores the show's callback; one still waiting is answered false first.
  static void Store(PendingResult& slot, ResultCallback callback);
  // Takes the callback out, then runs it with the result.
  static void Resolve(PendingResult& slot, bool result);
  static void Age(PendingResult& slot, float dt, const char* kind);
  void ShowAd(const char* what, PendingResult& slot, const std::function<void(device::GamePlayer&)>& call);
  // A call that is made even without the platform object; failures are logged.
  bool CallCaught(const char* prefix, const std::function<void(device::GamePlayer&)>& call);
  // A call that is made only with the platform object; failures are logged.
  void CallGuarded(const std::function<void(device::GamePlayer&)>& call);
  bool Query(bool withoutObject, const std::function<bool(device::GamePlayer&)>& query);

  std::shared_ptr<device::GamePlayer> _jo;
};
