/*
 * Counts the hits on each stone, changes its image as it wears down and destroys it together with
 * its lines. DeploySkill sets the number of hits; after that each touch arrives through the
 * _onAction hook set in Init. Lines keep no count and only play their animation when touched, so
 * they go when their stone breaks.
 */
#include "battle/boss/BossLineSkill.h"

#include "battle/boss/BossSkillNotices.h"
#include "battle/fx/FxCtrl.h"
#include "data/tables/FxPrefabPath.h"
#include "engine/animation/Tweening.h"
#include "engine/core/Cast.h"
#include "engine/scene/SceneObject.h"
#include "engine/template/Binder.h"

void BossLineModel::Init() {
  ChildTrigger::Init();
  _onAction = [this] { OnTriggerCallBack(); };
}

void BossLineModel::OnTriggerCallBack() {
  if (engine::SkeletonPlayer* skeleton = _skeletonAnimation.get())
    skeleton->state().setAnimation(0, "start", false);
}

void BossLineStone::Init() {
  ChildTrigger::Init();
  _onAction = [this] { OnTrigger(); };
}

void BossLineStone::Init(int collision) {
  _maxCollisionCount = collision;
  _collisionCount = collision;
  if (engine::SpriteRenderer* sp = _sp.get()) {
    _origColor = sp->color;
    _currentMat = sp->sharedMaterial();
  }
  _animationCount = 0;
}

void BossLineStone::OnTrigger() {
  if (_broken) return;  // a second shot in the frame of the break
  _collisionCount -= 1;
  // A configured count of 0 or 1 breaks the stone at the first hit. Past this check at least one
  // hit is left, so the maximum is above zero when the ratio divides by it.
  if (_collisionCount < 1) {
    Break();
    return;
  }
  const float ratio = static_cast<float>(_collisionCount) / static_cast<float>(_maxCollisionCount);
  engine::SpriteRenderer* sp = _sp.get();
  if (!sp) return;
  // The limits lie just above two thirds and one third. With 3 hits, the first leaves 0.667 and
  // shows _sprite2, the second leaves 0.333 and shows _sprite3, and the third breaks the stone.
  if (ratio > 0.34f && ratio < 0.67f) {
    if (_sprite2) sp->sprite = _sprite2;
  } else if (ratio <= 0.34f) {
    if (_sprite3) sp->sprite = _sprite3;
  }
  _seq = engine::tween::sequence(&sceneObject());
  _seq.append(engine::tween::fade(*sp, 0.5f, 0.2f)).append(engine::tween::fade(*sp, 1.f, 0.2f));
  _seq.setLoops(2, engine::LoopType::Restart);
}

void BossLineStone::Break() {
  // Set before the notice and the destroy calls, so that a hit arriving during them already
  // returns early in OnTrigger.
  _broken = true;
  if (auto& told = BossSkillNotices::Instance()->stoneBroken) told();
  for (auto it = _lineModels.rbegin(); it != _lineModels.rend(); ++it)
    if (BossLineModel* line = it->get()) engine::Object::destroy(&line->sceneObject());
  if (FxCtrl* fx = FxCtrl::Instance())
    fx->PlayFx(FxPrefabPath::fx_stoneboom, transform().position(), 1.f, false);
  engine::Object::destroy(&sceneObject());
}

void BossLineStone::Bind(engine::Binder<BossLineStone>& b) {
  b.field("_lineModels", &BossLineStone::_lineModels)
      .field("_grayMat", &BossLineStone::_grayMat)
      .field("_sprite2", &BossLineStone::_sprite2)
      .field("_sprite3", &BossLineStone::_sprite3);
}

void BossLineSkill::awake() {
  for (BossLineStone* stone : getComponentsInChildren<BossLineStone>()) _lineStones.emplace_back(stone);
}

void BossLineSkill::DeploySkill(const std::shared_ptr<BossSkillConfig>& config) {
  const int hits = engine::truncToInt32(config->otherInfo);
  for (const auto& handle : _lineStones) {
    BossLineStone* stone = handle.get();
    // A stone broken in this frame may still be reached through its handle and must not get a new
    // count.
    if (stone && !stone->Broken()) stone->Init(hits);
  }
}
