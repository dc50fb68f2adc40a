/*
 * Gathers the loaded managers' tables into one PlayerTables value. Row lists are copied as vectors
 * of shared pointers, so a row added to a manager later does not show here, while a changed field
 * of a shared row does. The quest, ranking, name and activity rules are reached through pointers
 * into the managers themselves.
 */
#include "data/player/PlayerTablesFromConfig.h"

namespace {

template <class T>
std::shared_ptr<const T> Unowned(const T& manager) {
  // The aliasing constructor with an empty owner gives a non-null pointer with no reference count,
  // so dropping the last copy never deletes the manager.
  return std::shared_ptr<const T>(std::shared_ptr<void>(), &manager);
}

}  // namespace

PlayerTables MakePlayerTables(const ConfigTables& tables) {
  PlayerTables rows;
  rows.balls = tables.ball.AllBallRows();
  rows.maps = tables.map.AllMaps();
  rows.skills = tables.skill.skillConfigs;
  rows.newBornSkills = tables.skill.skillConfigsNewBorn;
  rows.iapSkills = tables.skill.skillConfigsIAP;
  rows.props = tables.propConfig.PropConfigs();
  rows.powers = tables.powerInfo.AllPowers();
  rows.airVehicles = tables.airVehicle.configList;
  rows.ballSkins = tables.skinConfig.BallSkinRows();
  rows.uiSkins = tables.skinConfig.UISkinRows();
  rows.autoBallSkins = tables.skinConfig.AutoBallSkinRows();
  rows.activities = tables.activityConfig.ActivityConfigs();
  rows.products = tables.iapProduct.IAPProductConfigs();
  rows.shopGoods = tables.shopGoods.configList;
  // The managers live for the run (until a reset, which resets the player manager too): shared without
  // owning.
  rows.quests = Unowned(tables.questConfigTask);
  rows.rankings = Unowned(tables.rankingConfig);
  rows.names = Unowned(tables.randomNameInfo);
  rows.activityRules = Unowned(tables.activityConfig);
  rows.income = tables.incomeConfig.IncomeConfig();
  return rows;
}

PlayerTables MakePlayerTables() {
  return MakePlayerTables(ConfigTables{});
}
