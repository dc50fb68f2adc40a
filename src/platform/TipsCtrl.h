#pragma once
// The one door for short floating messages: one toast at a time (later requests are dropped, not
// queued), description bubbles, and the free-currency popup on the third quick tap of an upgrade that
// the player cannot pay for.
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/MonoSingleton.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/DateTime.h"

namespace engine {
class Transform;
}

// The views live with the game windows; the start-up connects them. Each toast view calls `done` once
// when it has gone, and returns the object that shows it (null when it could not be made).
struct TipsViews {
  enum class Style { Standard, UseProp };
  std::function<engine::SceneObject*(Style style, const std::string& text, std::function<void()> done)> toast;
  std::function<engine::SceneObject*(int contentId, std::function<void()> done)> toastById;
  std::function<void(const std::string& desc, engine::Transform* parent, engine::Vector2 pivot)> desc;
  std::function<void(GoodsType goods)> moneyPopup;
  std::function<bool()> onGuidePage;

  // Each view by name, with whether it is connected.
  std::vector<std::pair<const char*, bool>> Hooks() const {
    return {{"toast", bool(toast)},
            {"toastById", bool(toastById)},
            {"desc", bool(desc)},
            {"moneyPopup", bool(moneyPopup)},
            {"onGuidePage", bool(onGuidePage)}};
  }
};

class TipsCtrl : public Foundation::MonoSingleton<TipsCtrl> {
 public:
  static constexpr double kTapWindowSeconds = 3.0;
  static constexpr int kTapsToOffer = 3;
  static constexpr int kWatchesPerDay = 3;

  void Configure(TipsViews views) { views_ = std::move(views); }
  const TipsViews& Views() const { return views_; }

  void ShowTips(int contentId);
  void ShowTips(const std::string& content);
  void ShowUsePropTips(const std::string& content);
  void ShowDescTips(const std::string& desc, engine::Transform* parentRect, engine::Vector2 pivotVec);
  void ShopGetMoneyPopupTip(CoinType coinType);

  bool IsPlayingTips() const { return _isPlayingTips; }
  int ClickCount() const { return _clickCount; }

 protected:
  // A toast whose view is destroyed before it says it is done would close the gate for the run.
  void update() override;

 private:
  // The gate, then the view; false when the request was dropped.
  bool BeginToast(const std::function<engine::SceneObject*(std::function<void()>)>& show);
  void EndToast(uint64_t toast);

  bool _isPlayingTips = false;
  int _clickCount = 0;
  engine::DateTime _firstClickTime = engine::datetime::minValue();
  TipsViews views_;
  engine::Handle<engine::SceneObject> view_;
  uint64_t toast_ = 0;
};
