#pragma once
// One row of the leaderboard excerpt: the rank (a medal for the top three), flag, name and level, the
// player's highlight, or the gap row. A rival's see button plays that rival's level on the rival page.
#include <memory>

#include "data/player/Player.h"
#include "engine/core/Handle.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "ui/MyButton.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

class BaseEventArgs;

namespace engine {
template <class T>
class Binder;
}

class UIRankingWindowItem : public ScrollRectItem {
 public:
  static constexpr int kNameWidth = 10;

  static void Bind(engine::Binder<UIRankingWindowItem>& b);
  int Index() const override { return ScrollRectItem::Index(); }
  void SetIndex(int value) override;
  // Shows a row with the rank mark of index (0 for the first).
  void InitData(const std::shared_ptr<RankingRoleData>& data, int index);
  void OnSeeBtnClick();

  // The rank mark for rank index i: a medal for 0 to 2, else the number i + 1.
  static void ShowRank(engine::Image* medal, MyText* number, int i);

  engine::Handle<engine::SceneObject> _itemGo;
  engine::Handle<engine::SceneObject> _emptyGo;
  engine::Handle<engine::SceneObject> _isPlayer;
  engine::Handle<engine::Image> _minciImg;
  engine::Handle<MyText> _minciText;
  engine::Handle<engine::Image> _countryImg;
  engine::Handle<MyText> _nameText;
  engine::Handle<MyText> _leveText;
  bool _isItem = true;
  engine::Handle<MyButton> _seeBtn;
  engine::Handle<engine::RectTransform> _selfRect;

 protected:
  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void OnResultAnimEnd(BaseEventArgs& args);
  void Show(const std::shared_ptr<RankingRoleData>& data, int rankIndex);

  std::shared_ptr<RankingRoleData> _roleData;
};
