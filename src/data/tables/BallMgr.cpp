/*
 * Loads the cannon levels and groups them by kind for the lookups, which search a kind's rows in
 * file order.
 */
#include "data/tables/BallMgr.h"

#include "data/tables/Files.h"

void BallMgr::ReadFile() {
  const Files& files = Files::Get();
  _allBallRows = ReadRows<Ball>(files.ballCount);
  for (const auto& row : _allBallRows) {
    // try_emplace reports whether the kind is new, so balls gets just the first row of each kind.
    auto [it, isNewKind] = allBallDict.try_emplace(row->type);
    if (isNewKind) balls.push_back(row);
    it->second.push_back(row);
  }
  auto autos = ReadRows<BallAuto>(files.ballAuto);
  // Must come before the fixed indexes 0 and 1 below are used.
  RequireRows(files.ballAuto, autos, 2);
  m_ballAuto = autos[0];
  m_ballMagnetic = autos[1];
}

const std::vector<std::shared_ptr<Ball>>* BallMgr::RowsOf(BallType type) const {
  auto it = allBallDict.find(type);
  return it == allBallDict.end() ? nullptr : &it->second;
}

std::shared_ptr<Ball> BallMgr::GetBallByLv(BallType type, int lv) const {
  if (const auto* rows = RowsOf(type))
    for (const auto& row : *rows)
      if (row->lv == lv) return row;
  return nullptr;
}

bool BallMgr::IsMaxBallLv(BallType type, int lv) const {
  const auto* rows = RowsOf(type);
  if (!rows) return false;
  int atOrAbove = 0;
  for (const auto& row : *rows)
    if (row->lv >= lv) ++atOrAbove;
  // With levels 1, 2, 3: level 3 counts one row and is the maximum, level 2 counts two, and level
  // 4 counts none, so both give false.
  return atOrAbove == 1;
}

int BallMgr::GetBallMaxLv(BallType type) const {
  const auto* rows = RowsOf(type);
  // This is the number of rows, which equals the top level when levels run from 1 without gaps.
  return rows ? static_cast<int>(rows->size()) : 0;
}
