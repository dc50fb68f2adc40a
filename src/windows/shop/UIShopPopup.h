#pragma once
// The main shop: one popup whose scrolled content holds every section: the gift block (ad removals and
// the two cannon packs), the skill and single-cannon packs, the diamond, gold and skin cell lists (three
// cells a row), and the bombs.
#include <optional>

#include "core/Listener.h"
#include "core/TimerEvent.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/template/Binder.h"
#include "ui/UIPopup.h"

class ScrollRectEx;

class UIShopPopup : public UIPopup {
 public:
  static constexpr int kCellsPerRow = 3;
  static constexpr int kSkinActivityId = 2;

  static void Bind(engine::Binder<UIShopPopup>& b);
  // Rows of a list of `count` goods.
  static int RowCount(int count) { return count / kCellsPerRow + (count % kCellsPerRow != 0 ? 1 : 0); }

  void InitPopup() override;
  // Scrolls to the coin type's section one frame from now; it pulses once the popup is open.
  void SetContentPos(CoinType coinType, bool isSkill);
  // The section the last SetContentPos asked for (money until one does).
  CoinType ContentType() const { return _contentType; }
  void InitSkillData();
  void OnCloseBtnClick();
  int RestCD() const { return _restCD; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void UpdateMoney(BaseEventArgs&);
  void UpdateDiamond(BaseEventArgs&);
  void OnPropAdd(BaseEventArgs&);
  void ShowCounters();
  void InitGiftData();
  void InitGunData();
  void InitList(const char* path, int goodsCount, int viewCount);
  void InitBoomListData();
  void InitRestTime();
  void OnTimerUpdate();
  void SettingRestTimeText();
  void ScrollTo(CoinType coinType, bool isSkill);
  ScrollRectEx* List(const char* path);
  engine::Transform& Content();

  int _viewCount_diamond = 0;
  int _viewCount_money = 0;
  int _viewCount_skin = 0;
  int _restCD = 0;
  std::optional<Foundation::TimerEvent> _timer;
  struct PendingScroll {
    CoinType coinType;
    bool isSkill;
    int frame;
  };
  std::optional<PendingScroll> _pendingScroll;
  CoinType _contentType = CoinType::money;
};
