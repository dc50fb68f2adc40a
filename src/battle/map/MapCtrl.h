#pragma once
// Owns the level's map object for the battle: builds a level (the cannon ring and the map), starts its
// music, the banner and the level analytics, keeps the registry of the map's cells, and answers what
// shots, skills and props ask about the map: where a line towards the centre first meets something
// solid, whether a point is on an opaque pixel or a boss part, how the player's power scales erasing
// here, and where a random point on a circle around the centre lies.
#include <memory>
#include <string>
#include <vector>

#include "battle/map/CellType.h"
#include "core/MonoSingleton.h"
#include "data/tables/Map.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine

class CellModel;
class MapModel;

class MapCtrl : public Foundation::MonoSingleton<MapCtrl> {
 public:
  // World position of the map object when it was made.
  engine::Vector3 CenterPos;

  // A missing level record or map template, or a map that cannot be composed, stops the build with
  // one error line naming the row; the level never starts.
  void Init(std::shared_ptr<Map> map, const std::string& unlockBall);
  void Reset();
  void CreateMap(std::shared_ptr<Map> map, const std::string& unlockBall);
  engine::SceneObject* LoadBallDeck();
  void FindTrigger();

  const std::shared_ptr<Map>& MapConfig() const { return _map; }
  MapModel* CurrentMapModel() const;
  // Why the last level built cannot start; empty when it was built.
  const std::string& LevelError() const { return _levelError; }

  float MapFactor() const;
  float BallRatio() const;

  void AddCellModel(CellModel* cell);
  CellModel* GetCellModel(int index) const;
  CellModel* GetCellModelByType(CellType type) const;
  void DestoryAllCellModel();
  void ClearCellModel();
  int CellCount() const { return static_cast<int>(_cellModels.size()); }

  engine::Vector3 CellContactPoint(const engine::Transform& fromTrans);
  engine::Vector3 CellContactPoint(engine::Vector3 fromPos, bool isTrigger);
  bool SkillOnTrigger(engine::Vector3 contactPos) const;
  bool CellOnTrigger(engine::Vector3 contactPos) const;
  engine::Vector3 RandomPos(float& angle, float radius) const;
  // How far from CenterPos anything a shot may meet reaches: every sprite and 2D box of the map object,
  // the boss parts and hidden parts included (they may show later); measured once a frame. Negative
  // without a map.
  float BoundingRadius();
  void RecoverPixel();

  static constexpr float kContactStep = 0.03f;  // three map pixels

 private:
  void StartLevelServices();
  void SendLevelEvent() const;

  engine::Handle<MapModel> _mapModel;
  std::vector<engine::Handle<CellModel>> _cellModels;
  std::shared_ptr<Map> _map;
  std::string _levelError;
  bool _triggersCollected = false;
  bool _firstInit = true;
  int _radiusFrame = -1;
  float _boundingRadius = -1.f;
};
