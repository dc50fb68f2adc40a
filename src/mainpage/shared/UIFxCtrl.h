#pragma once
// The one entry through which screens and the battle's cannon slots play pooled UI effects: the coin,
// diamond and box fly-ins to the counters, the "not enough diamonds" text, the reward icon's tween,
// one-shot skeletal bursts, and the queued fly-in of each newly unlocked cannon. Every instance comes
// from the template pool by its path.
//
// A reward is granted in a fly-in's callback, so a fly-in that cannot play calls back at once, and a
// reward tween cut short by a newer one still runs its callback: no reward is lost to the animation.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/MonoSingleton.h"
#include "engine/animation/Tween.h"
#include "engine/asset/Sprite.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"

namespace PelkFramework {
class UIFxModel;
}  // namespace PelkFramework
class UIMoneyFxModel;
class UIFxEffectModel;
namespace engine {
class SceneObject;
}
class UIFxSpineModel;
class FlyInTargets;

enum class EnumCoinType : int { Coin = 1, Diamond = 2, Box = 3 };

struct UnlockBallAnimData {
  std::string key;
  std::vector<std::any> obj;
};

class UIFxCtrl : public Foundation::MonoSingleton<UIFxCtrl> {
 public:
  using Callback = std::function<void()>;
  using SpritePtr = std::shared_ptr<engine::Sprite>;

  // The screen controller's effect root and screen root.
  void Init();

  engine::Transform* fxRoot() const { return _fxRoot.get(); }
  engine::Transform* sceenRoot() const { return _sceenRoot.get(); }

  engine::SceneObject* CreateUIFx(std::string_view fxPath);
  PelkFramework::UIFxModel* PlayUIFx(std::string_view key, const std::vector<std::any>& args);

  // The cannon-unlock fly-ins play one after another in call order, each once the previous one's "start"
  // animation has completed. args: the cannon sprite, a callback taking the world position where the
  // picture ended, the world start position.
  void PlayUnlockBallAnim(std::string_view keyy, std::vector<std::any> argss);
  void PlayUnlockBall(std::string_view keyy, const std::vector<std::any>& argss);
  const std::vector<UnlockBallAnimData>& UnlockBallAnims() const { return _unlockBallAnims; }

  UIMoneyFxModel* PlayNotEnoughDiamondFx(std::string_view key, engine::Vector3 pos, const std::string& str,
                                         SpritePtr iconImg, float mul);
  UIMoneyFxModel* PlayUIMoneyFx(std::string_view key, engine::Transform* fxRoot, engine::Vector3 pos,
                                const std::string& str, float mul);
  UIFxEffectModel* PlayEffectFx(std::string_view key, engine::Vector3 pos, Callback back, bool loop,
                                float mul);
  PelkFramework::UIFxModel* PlayUIFxImageAimAt(std::string_view key, engine::Vector3 targetVec,
                                               Callback callback);
  PelkFramework::UIFxModel* PlayUIFxClickMap(std::string_view key, engine::Vector3 targetVec,
                                             Callback callback);
  PelkFramework::UIFxModel* PlayUIFxImageMove(std::string_view key, SpritePtr sprite,
                                              engine::Transform* startPos, engine::Transform* target,
                                              Callback callback);

  // Coins (or diamonds, or a box) burst at startPos and fly to endVec, or to the current page's counter
  // when endVec is null; the callback runs once the first has landed, or at once when nothing can play.
  void PlayAddCoinEffect(std::string_view key, engine::Vector3 startPos, EnumCoinType coinType,
                         Callback callback, engine::RectTransform* endVec = nullptr,
                         bool isOtherCamera = false, SpritePtr spriteCoin = nullptr);
  void PlayAddCoinEffectOnUICamera(std::string_view key, engine::Vector2 startPos, EnumCoinType coinType,
                                   Callback callback, engine::RectTransform* endVec);
  // A reward icon grows at startPos, then flies to endPos (0.9 s); a newer one cuts it short, and its
  // callback then runs at once.
  void PlayUnlockPrizeDotween(std::string_view path, engine::Vector3 startPos, engine::Vector3 endPos,
                              SpritePtr sprite, Callback callback, float startScale, float endScale,
                              Callback startback = {});
  UIFxSpineModel* PlayUnlockSkillFx(engine::Transform* parent, Callback eventCallback);
  UIFxSpineModel* PlayUnlockSkillFx(std::string_view name, engine::Transform* parent, Callback eventCallback);

 private:
  struct CoinPlan {
    std::string key;
    engine::RectTransform* destination = nullptr;
    SpritePtr sprite;
    std::string sound;
  };
  CoinPlan PlanCoins(std::string_view key, EnumCoinType coinType, engine::RectTransform* endVec,
                     SpritePtr sprite, FlyInTargets* page) const;
  void UnlockBallEnded(const std::string& key);
  engine::SceneObject* Spawn(std::string_view path, engine::Transform* parent);

  engine::Handle<engine::RectTransform> _fxRoot;
  engine::Handle<engine::RectTransform> _sceenRoot;
  std::vector<UnlockBallAnimData> _unlockBallAnims;
};
