/*
 * Plays a short text effect on a pooled object. awake looks up the text and icon once by child
 * path, Init fills them from its arguments and starts the sequence, and the sequence's end clears
 * _isRuning and returns the object. Init can run again on the same instance, so it resets position
 * and scale.
 */
#include "ui/UIMoneyFxModel.h"

#include <memory>
#include <string>

#include "engine/animation/Tweening.h"
#include "engine/asset/Sprite.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiTweens.h"

void UIMoneyFxModel::awake() {
  _rectTrans = engine::Handle<engine::RectTransform>(sceneObject().rectTransform());
  if (engine::Transform* txt = transform().find("bg/txt")) {
    _txt = engine::Handle<engine::Text>(txt->sceneObject().getComponent<engine::Text>());
    _txtRectTrans = engine::Handle<engine::RectTransform>(txt->sceneObject().rectTransform());
    if (engine::Transform* icon = txt->find("icon"))
      _icon = engine::Handle<engine::Image>(icon->sceneObject().getComponent<engine::Image>());
  }
  if (engine::RectTransform* rect = _txtRectTrans.get()) _offsetX = rect->anchoredPosition().x;
}

void UIMoneyFxModel::Init(const std::vector<std::any>& args) {
  _isRuning = true;
  _parent = ParentArg(args.at(0));
  _woldPos = std::any_cast<engine::Vector3>(args.at(1));
  if (_parent) transform().setParent(_parent, true);
  transform().setLocalPosition(engine::Vector3(0.f, 200.f, 0.f));
  transform().setLocalScale(engine::Vector3(1.f, 1.f, 1.f));
  engine::Text* txt = _txt.get();
  if (txt) txt->setText(std::any_cast<std::string>(args.at(2)));
  if (engine::Image* icon = _icon.get()) {
    // The pointer form of any_cast gives null instead of throwing, unlike the casts of the
    // position and text above.
    const auto* sprite = std::any_cast<std::shared_ptr<engine::Sprite>>(&args.at(3));
    icon->setSprite(sprite ? *sprite : nullptr);
    icon->setNativeSize();
  }
  sceneObject().setActive(true);
  _parent = nullptr;

  // A reused effect starts over: the run still going from the last use must not return it midway.
  _sequence.kill(false);
  engine::RectTransform* rect = _rectTrans.get();
  // Without the text or rect no sequence is started whose end could return the object, so it goes
  // back here.
  if (!txt || !rect) {
    _isRuning = false;
    ReturnToPool();
    return;
  }
  _sequence = engine::tween::sequence(&sceneObject());
  // 0.1 s in, then 0.5 s out; join starts the rise together with the fade-out, so the total is 0.6
  // s and not 1.1 s.
  _sequence.append(engine::tween::fade(*txt, 1.f, 0.1f).setEase(engine::Ease::Linear))
      .append(engine::tween::fade(*txt, 0.f, 0.5f).setEase(engine::Ease::Linear))
      .join(engine::tween::anchorPos(*rect, engine::Vector2(0.f, 400.f), 0.5f).setEase(engine::Ease::Linear));
  engine::Handle<UIMoneyFxModel> self(this);
  _sequence.onComplete([self] {
    if (UIMoneyFxModel* fx = self.get()) {
      fx->_isRuning = false;
      fx->ReturnToPool();
    }
  });
}
