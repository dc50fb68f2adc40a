// Cannons: levels per kind, prices, cooldowns and unlock conditions; the automatic rows.
#include "data/check/TableRules.h"

#include <algorithm>

namespace datacheck {

namespace {

void CheckAutoCooldowns(DataCheck& c) {
  if (!c.Loaded(c.Path("PowerInfo"))) return;
  const float topInterval = c.TopIntervalPower();
  for (std::size_t i = 0; i < c.ballAutos.size() && i < 2; ++i)
    if (c.ballAutos[i]->cd < topInterval + 0.2f)
      c.Issue(c.Path("BallAuto"), static_cast<int>(i), "cd",
              fmt::format("must exceed the top interval power {} by at least 0.2 s", topInterval));
}

// A satellite shot travels at the row's gravity plus the gravity power: a new player's must move.
void CheckSatelliteShotSpeed(DataCheck& c) {
  if (c.ballAutos.size() < 2 || !c.Loaded(c.Path("PowerInfo"))) return;
  // Stays 0 when no level-1 gravity row exists; the speed then depends on the row's own gravity
  // alone.
  float levelOne = 0.f;
  for (const auto& p : c.powers)
    if (p->type == PowerType::gravity && p->lv == 1) levelOne = p->num;
  const float speed = c.ballAutos[1]->gravity + levelOne;
  // Written as a negation so that NaN is reported as well as zero and negative speeds.
  if (!(speed > 0.f))
    c.Issue(c.Path("BallAuto"), 1, "gravity",
            fmt::format("with the level-1 gravity power {} the satellite shots would not move", levelOne));
}

}  // namespace

void CheckCannons(DataCheck& c) {
  const std::string table = c.Path("Ball", true);
  c.CheckLevelsPerKind(
      table, c.balls, [](const Ball& b) { return static_cast<int>(b.type); }, 2);
  // An unread cannon table would look like nine missing kinds, so the loop does not start for it.
  for (int kind = 1; kind <= 9 && c.Loaded(table); ++kind)
    if (!c.HasBallLevel(kind, 1)) c.Issue(table, -1, "type", fmt::format("cannon kind {} has no rows", kind));
  if (!c.balls.empty()) {
    if (c.balls.front()->type != BallType::general)
      c.Issue(table, 0, "type", "the general cannon must come first");
    // Compared as text, so "0.0" is reported here although CheckAmount accepts it.
    if (c.balls.front()->price != "0") c.Issue(table, 0, "price", "the first general level must be free");
  }
  for (std::size_t i = 0; i < c.balls.size(); ++i) {
    const Ball& ball = *c.balls[i];
    const int row = static_cast<int>(i);
    c.CheckAmount(table, row, "price", ball.price);
    if (ball.cd <= 0) c.Issue(table, row, "cd", "must be above 0");
    const bool named = ball.conditionParam1 != 0 && (ball.upBallCondition == UpBallCondition::BallLv ||
                                                     ball.upBallCondition == UpBallCondition::BallUnlock);
    // BallLv asks for the level in conditionParam2, BallUnlock for level 1: kind 3 with second
    // parameter 5 needs the row (3, 5) under BallLv and (3, 1) under BallUnlock.
    const int lv = ball.upBallCondition == UpBallCondition::BallLv ? ball.conditionParam2 : 1;
    if (named && !c.HasBallLevel(ball.conditionParam1, lv))
      c.Issue(table, row, "conditionParam1",
              fmt::format("names cannon kind {} at level {}, which has no row", ball.conditionParam1, lv));
  }
  c.RequireRows(c.Path("BallAuto"), c.ballAutos.size(), 2, true);
  CheckAutoCooldowns(c);
  CheckSatelliteShotSpeed(c);
}

}  // namespace datacheck
