#pragma once
// Cannon levels per kind, and the two fixed rows of the automatic bomb and the satellite. The order of
// `balls` (each kind's first appearance in the file) is the game's cannon order.
#include <map>
#include <memory>
#include <vector>

#include "data/tables/Ball.h"
#include "data/tables/BallAuto.h"
#include "data/tables/ConfigManager.h"

class BallMgr : public TableManager<BallMgr> {
 public:
  std::map<BallType, std::vector<std::shared_ptr<Ball>>> allBallDict;
  std::shared_ptr<BallAuto> m_ballAuto;
  std::shared_ptr<BallAuto> m_ballMagnetic;
  std::vector<std::shared_ptr<Ball>> balls;

  const std::vector<std::shared_ptr<Ball>>& Balls() const { return balls; }
  // Every row of every kind, in file order.
  const std::vector<std::shared_ptr<Ball>>& AllBallRows() const { return _allBallRows; }
  std::shared_ptr<Ball> GetBallByLv(BallType type, int lv) const;
  // True when exactly one row of the kind has a level >= lv.
  bool IsMaxBallLv(BallType type, int lv) const;
  int GetBallMaxLv(BallType type) const;
  int GetAllBallTypeCount() const { return static_cast<int>(balls.size()); }

 protected:
  void ReadFile() override;

 private:
  std::vector<std::shared_ptr<Ball>> _allBallRows;

  const std::vector<std::shared_ptr<Ball>>* RowsOf(BallType type) const;
};
