// Build pieces and the air vehicles they fill.
#include "core/EventDispatcher.h"
#include "data/player/PlayerEvents.h"
#include "data/player/PlayerMgr.h"

namespace {

// Tracks loose build pieces and the chain of air vehicles they go into, one vehicle at a time. The
// last entry in the dictionary's iteration order is taken as the vehicle being built, so entries
// must be added in building order. Pieces are spent, filled in and the vehicle marked complete by
// separate calls that the caller combines; InitBuildAirData then opens the next vehicle.
std::shared_ptr<PlayerAirVehicle> LastVehicle(
    const engine::Dictionary<int, std::shared_ptr<PlayerAirVehicle>>& d) {
  std::shared_ptr<PlayerAirVehicle> last;
  for (const auto& entry : d) last = entry.second;
  return last;
}

}  // namespace

void PlayerMgr::AddBuildPiece(int count) {
  if (_services.playAddBuildPieceAnim) _services.playAddBuildPieceAnim();
  _player->buildPieceCount += count;
}

void PlayerMgr::CutBuildPiece(int count) {
  // All or nothing: with 3 pieces, a request for 5 changes nothing and raises no event.
  if (_player->buildPieceCount < count) return;
  _player->buildPieceCount -= count;
  Raise(EnumEventType::Event_Player_Piece);
}

void PlayerMgr::InitBuildAirData() {
  const auto& rows = _tables->airVehicles;
  auto last = LastVehicle(_player->unlockAirVehicleDic);
  if (!last) {
    if (!rows.empty()) UnlockAirVehicle(rows.front()->id);
    return;
  }
  // Relies on ids running from 1 without gaps, so the row count is also the last id. With 5 rows,
  // a complete vehicle 4 opens 5, while a complete 5 opens nothing.
  if (last->complete && static_cast<int>(rows.size()) >= last->id + 1) UnlockAirVehicle(last->id + 1);
}

void PlayerMgr::UnlockAirVehicle(int airVehicleId) {
  // Keeps the filled pieces and completion of a vehicle that is already there, which makes
  // repeated calls harmless.
  if (_player->unlockAirVehicleDic.containsKey(airVehicleId)) return;
  _player->unlockAirVehicleDic.set(
      airVehicleId, std::make_shared<PlayerAirVehicle>(PlayerAirVehicle{airVehicleId, 0, false}));
}

int PlayerMgr::GetCurBuildAirId() const {
  auto last = LastVehicle(_player->unlockAirVehicleDic);
  // 0 means that no vehicle has been unlocked yet.
  return last ? last->id : 0;
}

bool PlayerMgr::IsAirVehicleUnlock(int id) const {
  return _player->unlockAirVehicleDic.containsKey(id);
}

bool PlayerMgr::IsAirVehicleComplete(int id) const {
  const auto* vehicle = _player->unlockAirVehicleDic.tryGet(id);
  return vehicle && (*vehicle)->complete;
}

int PlayerMgr::GetAirVehicleFilledPieceCount(int id) const {
  const auto* vehicle = _player->unlockAirVehicleDic.tryGet(id);
  return vehicle ? (*vehicle)->filledPieceCount : 0;
}

void PlayerMgr::AddAirVehicleFilledPiece(int airVehicleId, int count) {
  auto* vehicle = _player->unlockAirVehicleDic.tryGet(airVehicleId);
  if (!vehicle) return;
  (*vehicle)->filledPieceCount += count;
  // The event carries the new total, not the added count: 4 filled plus 3 sends 7. buildPieceCount
  // and the complete flag are left to the caller.
  AirVehicleFilledPieceArgs args(EnumEventType::Event_AirVehicleFilledPiece, airVehicleId,
                                 (*vehicle)->filledPieceCount);
  Raise(args);
}

void PlayerMgr::CompleteAirVehicle(int airVehicleId) {
  if (auto* vehicle = _player->unlockAirVehicleDic.tryGet(airVehicleId)) (*vehicle)->complete = true;
}

bool PlayerMgr::IsHaveBuild() const {
  auto last = LastVehicle(_player->unlockAirVehicleDic);
  return last && !last->complete && _player->buildPieceCount > 0;
}
