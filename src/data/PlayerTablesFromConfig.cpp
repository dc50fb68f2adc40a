/*
 * Gathers the row lists of the separate config tables into one PlayerTables value; the overload
 * without arguments does so from a default-built ConfigTables.
 */
#include "data/PlayerTablesFromConfig.h"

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
  return rows;
}

PlayerTables MakePlayerTables() {
  // The temporary ConfigTables is destroyed when this statement ends, so PlayerTables must own or
  // share its rows, not point into the tables.
  return MakePlayerTables(ConfigTables{});
}
