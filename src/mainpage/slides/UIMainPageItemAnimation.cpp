/*
 * Turns the two flags of the page's slide event into one of four moves: leave or come back,
 * animated or at once. Each move switches on _type to a small helper in the header, and these end
 * in SlideOff, SlideHome, JumpTo or ScaleTo. The position helpers measure from _startPos, taken
 * once in awake, so repeated or interrupted slides don't drift. All four share the _slide tween.
 */
#include "mainpage/slides/UIMainPageItemAnimation.h"

#include "core/EventDispatcher.h"
#include "engine/animation/Tweening.h"
#include "engine/app/Screen.h"
#include "engine/ui/UiTweens.h"
#include "mainpage/shared/MainPageEvents.h"

void UIMainPageItemAnimation::awake() {
  _selfRect = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  // Home is wherever the element stands now. It is read before the listener is added, so no slide
  // can start without it, and a later layout change does not update it.
  if (engine::RectTransform* rect = _selfRect.get()) _startPos = rect->anchoredPosition();
  engine::Handle<UIMainPageItemAnimation> self(this);
  // The returned Listener is kept because onDestroy has to hand that same object back to remove
  // the lambda.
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

// The first flag means back, the second now: (true, false), which a closing window sends, slides
// the element home, and (false, true) puts it away without animation.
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

// Half the screen in pixels toward the given edge, as design units.
engine::Vector2 UIMainPageItemAnimation::Away(engine::Vector2 edge) const {
  // Integer division drops an odd pixel: 1921 gives 960. On a 1080 x 1920 screen a home of (0,
  // 800) with the edge up gives (0, 1760); x stays because edge.x is 0.
  const float halfHeight = static_cast<float>(engine::Screen::height() / 2);
  const float halfWidth = static_cast<float>(engine::Screen::width() / 2);
  return {_startPos.x + edge.x * halfWidth, _startPos.y + edge.y * halfHeight};
}

// Only the coordinate of the element's edge moves, from wherever the element stands.
void UIMainPageItemAnimation::Move(engine::Vector2 edge, engine::Vector2 to, float seconds, bool leaving) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  // InBack draws back a little before it leaves, and OutBack runs slightly past home and then
  // settles.
  const engine::Ease ease = leaving ? engine::Ease::InBack : engine::Ease::OutBack;
  _slide.kill();
  _slide = edge.y != 0.f ? engine::tween::anchorPosY(*rect, to.y, seconds)
                         : engine::tween::anchorPosX(*rect, to.x, seconds);
  _slide.setEase(ease).setUpdate(true);
}

void UIMainPageItemAnimation::SlideOff(engine::Vector2 edge) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  // The tween starts from the current position, so the element is put home first; a leave that
  // interrupts another slide then still covers the full distance.
  rect->setAnchoredPosition(_startPos);
  Move(edge, Away(edge), kLeaveSeconds, true);
}

void UIMainPageItemAnimation::SlideHome(engine::Vector2 edge) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  // Starting from the away position makes the element come in from its edge even if it never left.
  rect->setAnchoredPosition(Away(edge));
  Move(edge, _startPos, kBackSeconds, false);
}

void UIMainPageItemAnimation::JumpTo(engine::Vector2 position) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  // A tween left running would overwrite the new position on its next step.
  _slide.kill();
  rect->setAnchoredPosition(position);
}

// Both directions start at 0.8: a leave goes from 0.8 to 0 and a return from 0.8 to 1, so the
// element snaps to 0.8 first whatever its scale was.
void UIMainPageItemAnimation::ScaleTo(float end) {
  engine::RectTransform* rect = _selfRect.get();
  if (!rect) return;
  _slide.kill();
  rect->setLocalScale(engine::Vector3::one() * kScaleFrom);
  _slide = engine::tween::scale(*rect, end, kScaleSeconds).setEase(engine::Ease::OutBack).setUpdate(true);
}

void UIMainPageItemAnimation::DoLeave() {
  switch (_type) {
    case MainPageAnimtionType::Top:
      return DoLeave_Top();
    case MainPageAnimtionType::Down:
      return DoLeave_Down();
    case MainPageAnimtionType::Left:
      return DoLeave_Left();
    case MainPageAnimtionType::Right:
      return DoLeave_Right();
    case MainPageAnimtionType::Scale:
      return DoLeave_Scale();
    // None, the default type, ends up here, so an element without a type ignores the event.
    default:
      return;
  }
}

void UIMainPageItemAnimation::DoBack() {
  switch (_type) {
    case MainPageAnimtionType::Top:
      return DoBack_Top();
    case MainPageAnimtionType::Down:
      return DoBack_Down();
    case MainPageAnimtionType::Left:
      return DoBack_Left();
    case MainPageAnimtionType::Right:
      return DoBack_Right();
    case MainPageAnimtionType::Scale:
      return DoBack_Scale();
    default:
      return;
  }
}

// A shrinking element has no jump: it shrinks and grows animated even when told now.
void UIMainPageItemAnimation::DoLeaveNow() {
  switch (_type) {
    case MainPageAnimtionType::Top:
      return DoLeaveNow_Top();
    case MainPageAnimtionType::Down:
      return DoLeaveNow_Down();
    case MainPageAnimtionType::Left:
      return DoLeaveNow_Left();
    case MainPageAnimtionType::Right:
      return DoLeaveNow_Right();
    case MainPageAnimtionType::Scale:
      return DoLeave_Scale();
    default:
      return;
  }
}

// The edge makes no difference here: the four sliding types all jump to _startPos.
void UIMainPageItemAnimation::DoBackNow() {
  switch (_type) {
    case MainPageAnimtionType::Top:
      return DoBackNow_Top();
    case MainPageAnimtionType::Down:
      return DoBackNow_Down();
    case MainPageAnimtionType::Left:
      return DoBackNow_Left();
    case MainPageAnimtionType::Right:
      return DoBackNow_Right();
    case MainPageAnimtionType::Scale:
      return DoBack_Scale();
    default:
      return;
  }
}

void UIMainPageItemAnimation::Bind(engine::Binder<UIMainPageItemAnimation>& b) {
  b.field("_type", &UIMainPageItemAnimation::_type);
}
