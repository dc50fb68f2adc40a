// Props and power lines: kinds, durations, operands, the prop tab and the video rows.
#include "data/check/TableRules.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string>

namespace datacheck {

namespace {

// Returns the text of the broken rule, or nullopt if the operand fits its kind. What counts as
// valid depends wholly on the kind, so a new prop kind needs its own case here.
std::optional<std::string> PropOperandProblem(DataCheck& c, const PropConfig& prop) {
  const float x = prop.operand;
  switch (prop.type) {
    case PropType::batteryUpSpeed:
    case PropType::skillUpTime:
      // Both ends are allowed. At 0.9 a tenth of the cooldown is still left.
      if (x < 0 || x > 0.9f) return "must be a cooldown fraction from 0 to 0.9";
      break;
    case PropType::incomeUp:
      if (x < 0) return "must not be negative";
      break;
    case PropType::autoBomb: {
      // This rule compares values from two other tables, so it is skipped unless both were read.
      if (!c.AllLoaded({c.Path("PowerInfo"), c.Path("BallAuto")})) break;
      const float topInterval = c.TopIntervalPower();
      // Only the first auto ball row counts. With a cd of 30 and a top interval of 10, an operand
      // of 0.5 gives 15 and passes, while 0.3 gives 9 and is reported. An operand of 0 or less
      // fails even when there are no auto ball rows.
      if (x <= 0 || (!c.ballAutos.empty() && c.ballAutos[0]->cd * x <= topInterval))
        return fmt::format("the bomb cooldown times the operand must stay above the top interval power {}",
                           topInterval);
      break;
    }
    case PropType::boom:
      if (x <= 0) return "the bomb's erase radius must be above 0";
      break;
    // A missing kind has no operand rule; CheckPropRow reports the kind itself.
    case PropType::none:
      break;
  }
  return std::nullopt;
}

void CheckPropRow(DataCheck& c, const std::string& table, int row, const PropConfig& prop) {
  if (prop.type == PropType::none) c.Issue(table, row, "type", "must name a prop kind");
  // A bomb is the one kind that may have no duration. A row of kind none is not exempt, so it can
  // get this issue as well as the one above.
  if (prop.type != PropType::boom && prop.duration <= 0)
    c.Issue(table, row, "duration", "timed props need a duration above 0");
  if (!PropTextIds(prop))
    c.Issue(table, row, "nameId", "\"" + prop.nameId + "\" is not two text ids \"a,b\"");
  if (auto problem = PropOperandProblem(c, prop)) c.Issue(table, row, "operand", *problem);
}

// Checks the rows against each other, which CheckPropRow cannot do as it sees one row at a time.
// The sets hold the kinds met so far, so the later row of a clash is the one reported.
void CheckPropOffers(DataCheck& c, const std::string& table) {
  std::set<PropType> tab, video;
  for (std::size_t i = 0; i < c.props.size(); ++i) {
    const PropConfig& prop = *c.props[i];
    const int row = static_cast<int>(i);
    // Both ways of buying share the one set `tab`, so a kind with a diamond row and a downVedio
    // row counts as a duplicate.
    const bool inTab = prop.buyPropType == BuyPropType::diamond || prop.buyPropType == BuyPropType::downVedio;
    if (inTab && prop.type == PropType::boom)
      c.Issue(table, row, "type", "the prop tab has no bomb row");
    else if (inTab && !tab.insert(prop.type).second)
      c.Issue(table, row, "type", "the prop tab holds one row per kind");
    // Video rows have a set of their own: a kind may have one row in the tab and one video row
    // besides.
    if (prop.buyPropType == BuyPropType::vedio && !video.insert(prop.type).second)
      c.Issue(table, row, "type", "one video row per kind");
  }
  // Row order matters here. If the first bomb row has another way of buying, it is reported even
  // when a video bomb row follows.
  auto firstBoom =
      std::find_if(c.props.begin(), c.props.end(), [](const auto& p) { return p->type == PropType::boom; });
  // The test against end() must come before the row is read, since a table without a bomb leaves
  // nothing to point to.
  if (c.Loaded(table) && (firstBoom == c.props.end() || (*firstBoom)->buyPropType != BuyPropType::vedio))
    c.Issue(table, -1, "type", "the bomb button needs a video row as the first bomb row");
}

}  // namespace

void CheckPropsAndPowers(DataCheck& c) {
  const std::string propTable = c.Path("PropConfig");
  c.RequireRows(propTable, c.props.size(), 1);
  c.CheckUnique(propTable, c.props, "id", [](const PropConfig& p) { return p.id; });
  for (std::size_t i = 0; i < c.props.size(); ++i) {
    c.CheckAmount(propTable, static_cast<int>(i), "price", c.props[i]->price);
    CheckPropRow(c, propTable, static_cast<int>(i), *c.props[i]);
  }
  CheckPropOffers(c, propTable);
  const std::string table = c.Path("PowerInfo");
  c.CheckLevelsPerKind(
      table, c.powers, [](const PowerInfo& p) { return static_cast<int>(p.type); }, 2);
  // Having the loaded test in the loop condition ends the loop at once for an unread table,
  // instead of reporting all four lines as missing.
  for (int line = 1; line <= 4 && c.Loaded(table); ++line)
    if (std::none_of(c.powers.begin(), c.powers.end(),
                     [&](const auto& p) { return static_cast<int>(p->type) == line; }))
      c.Issue(table, -1, "type", fmt::format("power line {} has no rows", line));
  for (std::size_t i = 0; i < c.powers.size(); ++i)
    c.CheckAmount(table, static_cast<int>(i), "price", c.powers[i]->price);
}

}  // namespace datacheck
