/*
 * Toasts pass through a gate: BeginToast shuts it, numbers the toast and starts the view, and
 * EndToast opens it again, called by the view's completion or by update once the view is gone.
 * Separately, taps are counted within a time window, and enough of them request the free-currency
 * popup if the player has watches left for that coin.
 */
#include "platform/TipsCtrl.h"

#include <chrono>

#include "data/player/PlayerMgr.h"
#include "engine/time/Clock.h"

void TipsCtrl::ShowTips(int contentId) {
  BeginToast([&](std::function<void()> done) {
    return views_.toastById ? views_.toastById(contentId, std::move(done)) : nullptr;
  });
}

void TipsCtrl::ShowTips(const std::string& content) {
  BeginToast([&](std::function<void()> done) {
    return views_.toast ? views_.toast(TipsViews::Style::Standard, content, std::move(done)) : nullptr;
  });
}

void TipsCtrl::ShowUsePropTips(const std::string& content) {
  BeginToast([&](std::function<void()> done) {
    return views_.toast ? views_.toast(TipsViews::Style::UseProp, content, std::move(done)) : nullptr;
  });
}

bool TipsCtrl::BeginToast(const std::function<engine::SceneObject*(std::function<void()>)>& show) {
  if (_isPlayingTips) return false;
  _isPlayingTips = true;
  const uint64_t toast = ++toast_;
  // The completion holds a handle instead of a plain pointer because a view may finish after the
  // controller is destroyed.
  engine::Handle<TipsCtrl> self(this);
  engine::SceneObject* view = show([self, toast] {
    if (TipsCtrl* live = self.get()) live->EndToast(toast);
  });
  // The view may have ended at once; only a toast still showing keeps the gate shut.
  if (toast_ == toast && _isPlayingTips) {
    view_ = engine::Handle<engine::SceneObject>(view);
    // Without a view there is nothing to wait for, so the gate opens at once.
    if (!view) _isPlayingTips = false;
  }
  return true;
}

// A late completion of an earlier toast leaves the current one alone.
void TipsCtrl::EndToast(uint64_t toast) {
  if (toast != toast_) return;
  _isPlayingTips = false;
  view_ = {};
}

void TipsCtrl::update() {
  if (_isPlayingTips && !view_.get()) EndToast(toast_);
}

void TipsCtrl::ShowDescTips(const std::string& desc, engine::Transform* parentRect,
                            engine::Vector2 pivotVec) {
  if (views_.desc) views_.desc(desc, parentRect, pivotVec);
}

void TipsCtrl::ShopGetMoneyPopupTip(CoinType coinType) {
  if (views_.onGuidePage && views_.onGuidePage()) return;
  const PlayerMgr* clock = PlayerMgr::Instance();
  const engine::DateTime now = clock ? clock->Now() : engine::Clock::utcNow();
  const double sinceFirst = std::chrono::duration<double>(now - _firstClickTime).count();
  // The window is fixed by its first tap and does not slide: taps at 0, 1 and 2 seconds reach a
  // count of 3, while with taps at 0, 2 and 4 the last one starts again at 1.
  if (sinceFirst > kTapWindowSeconds) {
    _firstClickTime = now;
    _clickCount = 1;
    return;
  }
  // The count is kept after the offer, so a fourth tap within the window passes here again.
  if (++_clickCount < kTapsToOffer) return;
  PlayerMgr* players = PlayerMgr::Instance();
  if (!players || !players->GetPlayer()) return;
  const Player& player = players->player();
  std::optional<GoodsType> goods;
  if (coinType == CoinType::diamond && player.watchAdsCount_diamond < kWatchesPerDay)
    goods = GoodsType::Diamond;
  if (coinType == CoinType::money && player.watchAdsCount_money < kWatchesPerDay) goods = GoodsType::Gold;
  if (goods && views_.moneyPopup) views_.moneyPopup(*goods);
}
