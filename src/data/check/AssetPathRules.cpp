// Asset names in the tables: each must be a path the asset loader takes, or it shows nothing at run time.
#include <string>

#include "core/AssetLoader.h"
#include "data/check/TableRules.h"

namespace datacheck {

namespace {

void CheckPath(DataCheck& c, const std::string& table, int row, const char* field, const std::string& path) {
  if (!Foundation::AssetLoader::IsAcceptable(path))
    c.Issue(table, row, field,
            "\"" + path + "\" is not a path the asset loader takes (absolute, \"..\", \"\\\", \":\" or NUL)");
}

// "tex-scale-tint;...": the texture name before the first "-" of each layer.
void CheckLayerTextures(DataCheck& c, const std::string& table, int row, const char* field,
                        const std::string& layers) {
  // For "sky-1-0;rock" the names checked are "sky" and "rock": without a "-" find returns npos and
  // substr keeps the whole piece. An empty cell splits into no pieces and reports nothing.
  for (const std::string& layer : Split(layers, ';'))
    CheckPath(c, table, row, field, layer.substr(0, layer.find('-')));
}

// Passes each row with its zero-based position, the row number that issues carry. A table that
// could not be read has no rows here, so callers need no Loaded test.
template <class T, class Each>
void ForRows(const std::string& table, const Rows<T>& rows, Each each) {
  for (std::size_t i = 0; i < rows.size(); ++i) each(table, static_cast<int>(i), *rows[i]);
}

}  // namespace

void CheckAssetPaths(DataCheck& c) {
  // Serves both level tables, as ActivityMap rows are accepted as const Map& too. The first two
  // fields are checked as whole paths, while the two info fields pack several layers and need
  // splitting.
  auto level = [&](const std::string& table, int row, const Map& m) {
    CheckPath(c, table, row, "prefabName", m.prefabName);
    CheckPath(c, table, row, "skinBg", m.skinBg);
    CheckLayerTextures(c, table, row, "cellInfo", m.cellInfo);
    CheckLayerTextures(c, table, row, "centerInfo", m.centerInfo);
  };
  // The true flag must match the one used in LoadTables: for group B it yields JsonData/BTest_Map,
  // the file the rows came from.
  ForRows(c.Path("Map", true), c.maps, level);
  ForRows(c.Path("ActivityMap"), c.activityMaps, level);
  // The auto parameter lets one lambda serve the row types of several tables, as long as they have
  // an icon member.
  auto icon = [&](const std::string& table, int row, const auto& r) {
    CheckPath(c, table, row, "icon", r.icon);
  };
  ForRows(c.Path("Ball", true), c.balls, icon);
  ForRows(c.Path("SkillConfig"), c.skills, icon);
  ForRows(c.Path("PropConfig"), c.props, icon);
  ForRows(c.Path("IAPProductConfig", true), c.products, icon);
  ForRows(c.Path("ShopGoodsConfig", true), c.goods, icon);
  ForRows(c.Path("UISkinConfig"), c.uiSkins, icon);
  ForRows(c.Path("AutoBallSkinConfig"), c.autoSkins, icon);
  ForRows(c.Path("BallSkinConfig"), c.ballSkins,
          [&](const std::string& table, int row, const BallSkinConfig& s) {
            CheckPath(c, table, row, "icon", s.icon);
            CheckPath(c, table, row, "icon_energy", s.icon_energy);
            CheckPath(c, table, row, "icon_bullet", s.icon_bullet);
          });
  ForRows(c.Path("ActivityConfig"), c.activities,
          [&](const std::string& table, int row, const ActivityConfig& a) {
            CheckPath(c, table, row, "itemBg", a.itemBg);
            CheckPath(c, table, row, "boxIcon", a.boxIcon);
            CheckPath(c, table, row, "titleBossIcon", a.titleBossIcon);
          });
  ForRows(c.Path("AirVehicleConfig"), c.vehicles,
          [&](const std::string& table, int row, const AirVehicleConfig& v) {
            CheckPath(c, table, row, "spriteName", v.spriteName);
          });
}

}  // namespace datacheck
