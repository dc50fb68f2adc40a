// Skins: ids, skin numbers unique across the tables, the default skins.
#include "data/check/TableRules.h"

#include <algorithm>
#include <set>
#include <string>
#include <utility>

namespace datacheck {

void CheckSkins(DataCheck& c) {
  c.CheckUnique(c.Path("UISkinConfig"), c.uiSkins, "id", [](const UISkinConfig& s) { return s.id; });
  c.CheckUnique(c.Path("AutoBallSkinConfig"), c.autoSkins, "id",
                [](const AutoBallSkinConfig& s) { return s.id; });
  // Ball skin ids count per ball type, so the key is the pair: id 1 may appear under two types but
  // not twice under one.
  c.CheckUnique(c.Path("BallSkinConfig"), c.ballSkins, "id",
                [](const BallSkinConfig& s) { return std::pair(static_cast<int>(s.ballType), s.id); });
  // Unlike the ids above, skin numbers share one set over all three tables, so a number may not
  // repeat within a table or between them.
  std::set<int> skinIds;
  auto claim = [&](const auto& rows, const std::string& table) {
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (!skinIds.insert(rows[i]->skinId).second)
        c.Issue(table, static_cast<int>(i), "skinId", "skin numbers must be unique across the skin tables");
  };
  // The tables claim in this order, and a clash is reported on the later row.
  claim(c.uiSkins, c.Path("UISkinConfig"));
  claim(c.ballSkins, c.Path("BallSkinConfig"));
  claim(c.autoSkins, c.Path("AutoBallSkinConfig"));
  // Used for the UI and auto ball skins; ball skins have no such check here. The loaded tests
  // below keep an unread table from being reported as lacking its default.
  auto hasDefault = [](const auto& rows) {
    return std::any_of(rows.begin(), rows.end(), [](const auto& s) { return s->id == 0; });
  };
  if (c.Loaded(c.Path("UISkinConfig")) && !hasDefault(c.uiSkins))
    c.Issue(c.Path("UISkinConfig"), -1, "id", "the default skin 0 is missing");
  if (c.Loaded(c.Path("AutoBallSkinConfig")) && !hasDefault(c.autoSkins))
    c.Issue(c.Path("AutoBallSkinConfig"), -1, "id", "the default skin 0 is missing");
}

}  // namespace datacheck
