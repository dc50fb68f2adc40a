/*
 * Overrides the landing callback of the straight shot: it plays the explosion for the ball's type,
 * then lets the base report the hit and return the shot to the pool.
 */
#include "battle/shots/BallModel.h"

#include "battle/fx/BoomFxModel.h"
#include "battle/fx/FxCtrl.h"
#include "data/tables/FxPrefabPath.h"

namespace {

void PlayBoom(std::string_view path, std::string_view tint, engine::Vector3 at, float fxScale) {
  FxCtrl* fx = FxCtrl::Instance();
  if (!fx) return;
  FxModel* model = fx->PlayFx(path, at, fxScale, false);
  // Only a BoomFxModel can be tinted; the cast gives null for another kind of effect and for a
  // null model.
  if (auto* boom = dynamic_cast<BoomFxModel*>(model); boom && !tint.empty()) boom->SetColor(tint);
}

}  // namespace

void BallModel::EraseMask() {
  if (_ball) {
    const engine::Vector3 at = transform().position();
    switch (_ball->type) {
      case BallType::general:
      case BallType::shot: {
        const std::string_view tint = _ball->type == BallType::general ? "ed3b3b" : "d4ff14";
        if (BoomPrefabName.empty())
          PlayBoom(FxPrefabPath::fx_generalboom, tint, at, _ball->fxScale);
        else
          PlayBoom(BoomPrefabName, "", at, _ball->fxScale);
        break;
      }
      case BallType::rocket:
        PlayBoom(FxPrefabPath::fx_boom, "", at, _ball->fxScale);
        break;
      default:
        break;
    }
  }
  // Runs for every type and also without a _ball, since this call ends the flight.
  BasicsModel::EraseMask();
}
