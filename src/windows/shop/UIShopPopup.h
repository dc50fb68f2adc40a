/*
 * Keeps what has to last between calls: the lists' template sizes, the pending scroll with its
 * frame, the pulse that waits for the popup to open, and the countdown with its timer. InitPopup
 * fills the sections and SetContentPos picks one; the protected overrides do the set-up, the
 * delayed scroll and the clean-up. The widgets are engine handles filled through Bind, apart from
 * _bgCan, which awake finds on the background.
 */
#pragma once
// The main shop: one popup whose scrolled content holds every section: the gift block (ad removals and
// the two cannon packs), the skill and single-cannon packs, the diamond, gold and skin cell lists (three
// cells a row), and the bombs.
#include <functional>
#include <optional>
#include <vector>

#include "core/Listener.h"
#include "core/TimerEvent.h"
#include "data/tables/GameEnums.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "ui/MyText.h"
#include "ui/UIPopup.h"

class ScrollRectEx;
class UIShopPopupBoomItem;
class UIShopPopupGiftGunItem;
class UIShopPopupGiftItem;
class UIShopPopupGiftPanel;

class UIShopPopup : public UIPopup {
 public:
  // RowCount rounds up with this: 7 goods make 3 rows, 6 make 2 and none make 0.
  static constexpr int kCellsPerRow = 3;
  static constexpr int kSkinActivityId = 2;
  static constexpr int kSkinTimeTextId = 228;
  static constexpr float kFadeInSeconds = 0.375f;

  static void Bind(engine::Binder<UIShopPopup>& b);
  // Rows of a list of `count` goods.
  static int RowCount(int count) { return count / kCellsPerRow + (count % kCellsPerRow != 0 ? 1 : 0); }

  void InitPopup() override;
  // Scrolls to the coin type's section one frame from now; it pulses once the popup is open.
  void SetContentPos(CoinType coinType, bool isSkill);
  void WaitSetContentPos(CoinType coinType, bool isSkill);
  // The section the last SetContentPos asked for (money until one does).
  CoinType ContentType() const { return _contentType; }
  // Can be called by itself to refresh the skill packs without refilling the whole shop.
  void InitSkillData();
  void OnCloseBtnClick();
  // Meaningful only while the skin countdown runs: InitRestTime does not reset it when the section
  // is hidden or always open.
  int RestCD() const { return _restCD; }

 protected:
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void UpdateMoney(BaseEventArgs&);
  void UpdateDiamond(BaseEventArgs&);
  void OnPropAdd(BaseEventArgs&);
  void OnOpenPanel();
  void ShowCounters();
  void InitGiftData();
  void InitGunData();
  void InitList(ScrollRectEx* list, int goodsCount, int viewCount);
  void InitBoomListData();
  void InitSkinScrollView();
  void InitRestTime();
  void OnTimerUpdate();
  void SettingRestTimeText();
  void ScrollTo(CoinType coinType, bool isSkill);
  void FitBackgroundToSafeArea();

  engine::Handle<engine::Text> _boomText;
  engine::Handle<engine::RectTransform> _boomPanel;
  std::vector<engine::Handle<UIShopPopupBoomItem>> _itemList_boom;
  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<engine::Text> _diamondText;
  engine::Handle<engine::Text> _moneyText;
  engine::Handle<engine::Button> _closeBtn;
  engine::Handle<engine::RectTransform> _content;
  engine::Handle<engine::SceneObject> _giftGo;
  engine::Handle<engine::SceneObject> _removeAdNode;
  engine::Handle<engine::SceneObject> _removeAllAdsGo;
  engine::Handle<UIShopPopupGiftItem> _removeAllAdsItem;
  engine::Handle<engine::SceneObject> _removePopupAdsGo;
  engine::Handle<UIShopPopupGiftItem> _removeAdsItem;
  engine::Handle<engine::SceneObject> _minGunGo;
  engine::Handle<UIShopPopupGiftGunItem> _minGunBtn;
  engine::Handle<engine::SceneObject> _maxGunGo;
  engine::Handle<UIShopPopupGiftGunItem> _maxGunBtn;
  engine::Handle<engine::RectTransform> _diamonePanel;
  engine::Handle<ScrollRectEx> _scrollViewEx_diamond;
  engine::Handle<engine::ScrollView> _scrollView_diamond;
  engine::Handle<engine::RectTransform> _moneyPanel;
  engine::Handle<ScrollRectEx> _scrollViewEx_money;
  engine::Handle<engine::ScrollView> _scrollView_money;
  engine::Handle<engine::RectTransform> _skinPanel;
  engine::Handle<MyText> _skinTimeText;
  engine::Handle<ScrollRectEx> _scrollViewEx_skin;
  engine::Handle<engine::ScrollView> _scrollView_skin;
  engine::Handle<engine::RectTransform> _skillPanel;
  engine::Handle<UIShopPopupGiftPanel> _skillGiftPanel;
  engine::Handle<engine::RectTransform> _cannonPanel;
  engine::Handle<UIShopPopupGiftPanel> _cannonGiftPanel;
  engine::Handle<engine::CanvasGroup> _bgCan;

  // Read once in awake; a missing list leaves 0, which InitList never uses because it returns
  // first.
  int _viewCount_diamond = 0;
  int _viewCount_money = 0;
  int _viewCount_skin = 0;
  // Empty until ScrollTo finds a section, so a shop opened without a request plays no pulse.
  std::function<void()> _onOpen;
  int _restCD = 0;
  // Holds a value only while a countdown runs; the timer is destroyed before this is reset, since
  // the value is needed to name it.
  std::optional<Foundation::TimerEvent> _timer;
  // frame is the one in which the request was made; update compares with it so that the scroll
  // cannot run in the same frame.
  struct PendingScroll {
    CoinType coinType;
    bool isSkill;
    int frame;
  };
  std::optional<PendingScroll> _pendingScroll;
  // Stays after the scroll has run, unlike _pendingScroll, so ContentType can still answer later.
  CoinType _contentType = CoinType::money;
};
