#pragma once
// The leaderboard: a seven-row excerpt (the top three and the player's neighbourhood, or the top seven),
// the player's own row pulsing once as it opens. A rival's see button plays that rival's level.
#include <any>
#include <memory>

#include "data/player/Player.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Image.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/ScrollRectEx.h"
#include "ui/UIWindow.h"
#include "windows/ranking/UIRankingWindowItem.h"

namespace engine {
template <class T>
class Binder;
}

class UIRankingWindow : public UIWindow {
 public:
  static constexpr float kSelfPulseScale = 1.2f;
  static constexpr float kSelfPulseSeconds = 1.1f;

  static void Bind(engine::Binder<UIRankingWindow>& b);
  // arg: a bool, whether a result window opened it (the game always passes false).
  void InitWindow(const std::any& arg) override;
  void OnCloseBtnClick();
  bool IsAds() const { return _isAds; }

  // The own-standing block; nothing in the game calls these.
  void SetPlayerRoleData();
  void SetLastPlayerRoleData();
  void SetAnimRoleData() {}
  void PlayListImageAnim(bool) {}

  engine::Handle<engine::RectTransform> _bgAll;
  engine::Handle<engine::RectTransform> _bg;
  engine::Handle<MyButton> _closeBtn;
  engine::Handle<ScrollRectEx> _scrollRectEx;
  engine::Handle<MyText> _currentlevelText;
  engine::Handle<engine::Image> _currentminciImg;
  engine::Handle<MyText> _currentminciText;
  engine::Handle<engine::Image> _currentcountryImg;
  engine::Handle<MyText> _currentnameText;
  engine::Handle<UIRankingWindowItem> _selfItem;

 protected:
  void awake() override;

 private:
  void OnPanelClose();
  void ShowStanding(int rankIndex, int country, const std::string& name, float level, bool isPlayer);

  int _viewCount = 0;
  std::shared_ptr<RankingRoleData> _selfResultData;
  int _index = -1;
  bool _openByResult = false;
  bool _isAds = false;
};
