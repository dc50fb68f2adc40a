#include "mainpage/slides/UIMainPageItemAnimation.h"

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/shared/MainPageEvents.h"

void UIMainPageItemAnimation::awake() {
  _selfRect = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  if (engine::RectTransform* rect = _selfRect.get()) _startPos = rect->anchoredPosition();
  engine::Handle<UIMainPageItemAnimation> self(this);
  _listener = EventDispatcher::Instance()->AddListener(EnumEventType::Event_MainPage_ItemAnimation,
                                                       Listener::lambda([self](BaseEventArgs& args) {
                                                         if (auto* item = self.get()) item->OnAnimPlay(args);
                                                       }));
}

void UIMainPageItemAnimation::onDestroy() {
  if (_listener)
    EventDispatcher::Instance()->RemoveListener(EnumEventType::Event_MainPage_ItemAnimation, *_listener);
  _listener.reset();
}

void UIMainPageItemAnimation::OnAnimPlay(BaseEventArgs& args) {
  auto* slide = dynamic_cast<MainPageItemAnimationArgs*>(&args);
  if (!slide) return;
  const bool back = slide->param1;
  const bool now = slide->param2;
  if (back && now) {
    DoBackNow();
  } else if (back) {
    DoBack();
  } else if (now) {
    DoLeaveNow();
  } else {
    DoLeave();
  }
}

engine::Vector2 UIMainPageItemAnimation::Away() const {
  const float halfHeight = static_cast<float>(engine::Screen::height() / 2);
  const float halfWidth = static_cast<float>(engine::Screen::width() / 2);
  switch (_type) {
    case MainPageAnimtionType::Top:
      return {_startPos.x, _startPos.y + halfHeight};
    case MainPageAnimtionType::Down:
      return {_startPos.x, _startPos.y - halfHeight};
    case MainPageAnimtionType::Left:
      return {_startPos.x - halfWidth, _startPos.y};
    case MainPageAnimtionType::Right:
      return {_startPos.x + halfWidth, _startPos.y};
    default:
      return _startPos;
  }
}

// Only the coordinate of the element's edge moves, from wherever the element stands.
void UIMainPageItemAnimation::Move(engine::Vector2 to, float seconds, bool leaving) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  const bool vertical = _type == MainPageAnimtionType::Top || _type == MainPageAnimtionType::Down;
  const engine::Ease ease = leaving ? engine::Ease::InBack : engine::Ease::OutBack;
  _slide.kill();
  _slide = vertical ? engine::tween::anchorPosY(*rect, to.y, seconds)
                    : engine::tween::anchorPosX(*rect, to.x, seconds);
  _slide.setEase(ease).setUpdate(true);
}

void UIMainPageItemAnimation::ScaleTo(float end) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  _slide.kill();
  rect->setLocalScale(engine::Vector3::one() * kScaleFrom);
  _slide = engine::tween::scale(*rect, end, kScaleSeconds).setEase(engine::Ease::OutBack).setUpdate(true);
}

void UIMainPageItemAnimation::DoLeave() {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect || _type == MainPageAnimtionType::None) return;
  if (_type == MainPageAnimtionType::Scale) {
    ScaleTo(0.f);
    return;
  }
  rect->setAnchoredPosition(_startPos);
  Move(Away(), kLeaveSeconds, true);
}

void UIMainPageItemAnimation::DoBack() {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect || _type == MainPageAnimtionType::None) return;
  if (_type == MainPageAnimtionType::Scale) {
    ScaleTo(1.f);
    return;
  }
  rect->setAnchoredPosition(Away());
  Move(_startPos, kBackSeconds, false);
}

void UIMainPageItemAnimation::DoLeaveNow() {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect || _type == MainPageAnimtionType::None) return;
  if (_type == MainPageAnimtionType::Scale) {
    ScaleTo(0.f);
    return;
  }
  _slide.kill();
  rect->setAnchoredPosition(Away());
}

void UIMainPageItemAnimation::DoBackNow() {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect || _type == MainPageAnimtionType::None) return;
  if (_type == MainPageAnimtionType::Scale) {
    ScaleTo(1.f);
    return;
  }
  _slide.kill();
  rect->setAnchoredPosition(_startPos);
}

void UIMainPageItemAnimation::Bind(engine::Binder<UIMainPageItemAnimation>& b) {
  b.field("_type", &UIMainPageItemAnimation::_type);
}
