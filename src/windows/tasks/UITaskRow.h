#pragma once
// What the daily and the achievement rows share: the name, goal, progress and reward of one task, the
// look of its state, and the claim that pays it. The first tap on a claim disables the row's claim
// buttons until the row is filled again, so a second tap cannot pay twice.
#include <functional>

#include "data/tables/QuestConfig.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "ui/MyText.h"
#include "ui/ScrollRectItem.h"

namespace engine {
template <class T>
class Binder;
}

class UITaskRow : public ScrollRectItem {
 public:
  static constexpr float kSlideSeconds = 0.3f;

  static void Bind(engine::Binder<UITaskRow>& b);
  // Credits a claimed task's reward. The amount comes by value: a row gone by then still pays.
  static void GainReward(int rewardType, int rewardNum);
  void SetIndex(int value) override;
  virtual void InitData() = 0;

 protected:
  enum class Look { InProgress, Claimable, ClaimedOnce, Claimed };

  // Name, goal, progress, reward and event tag of the task with this config and count.
  void FillTask(const QuestConfig& config, int curNum);
  // Buttons and colours of the state; descFinished picks the description colour of a claimed row.
  void ShowLook(Look look, bool descFinished);
  virtual void SetClaimButtonsLive(bool live);
  // The row leaves to the left; `after` runs once when the slide ends or the row goes first.
  void SlideOut(std::function<void()> after);

  engine::Handle<engine::RectTransform> _moneyImgRect;
  engine::Handle<engine::RectTransform> _diamondImgRect;
  engine::Handle<MyText> _taskNameText;
  engine::Handle<MyText> _taskDescText;
  engine::Handle<MyText> _taskProcessText;
  engine::Handle<MyText> _rewardNumText;
  engine::Handle<engine::Image> _rewardIcon;
  engine::Handle<engine::Button> _gainBtn;
  engine::Handle<engine::Button> _hadGainBtn;
  engine::Handle<engine::SceneObject> _hadGainGo;
  engine::Handle<engine::Slider> _proSlider;
  engine::Handle<engine::SceneObject> _unfinishBtnGo;
  engine::Handle<engine::Image> _bgImg;
  engine::Color _finishBgColor = engine::Color(1.f, 1.f, 1.f, 1.f);
  engine::Color _unFinishBgColor = engine::Color(1.f, 1.f, 1.f, 1.f);
  engine::Color _finishDescColor = engine::Color(1.f, 1.f, 1.f, 1.f);
  engine::Color _unFinishDescColor = engine::Color(1.f, 1.f, 1.f, 1.f);
  engine::Handle<engine::Image> _enActivityImg;
  engine::Handle<engine::Image> _cnActivityImg;

  // Where the row sits in its list; a slide moves it from here.
  engine::Vector3 _restPosition;
};

namespace tasks {
// Runs `fn` once, whichever of the tween's ends comes first.
std::function<void()> Once(std::function<void()> fn);
}  // namespace tasks
