/*
 * Checks that assets chosen by number exist under the data root, and reports each gap through
 * DataCheck::Issue instead of stopping, so one run can list many. Check takes the vehicles first,
 * testing a picture and a slot template for each, then the medal and country pictures, which pass
 * their own number as the row.
 */
#include "windows/WindowAssetRules.h"

#include <fstream>
#include <sstream>
#include <string>

#include <fmt/format.h>

#include "engine/template/Template.h"

namespace {

using datacheck::DataCheck;

bool Exists(const DataCheck& c, const std::string& file) {
  return std::ifstream(c.Root() / file).good();
}

void CheckPicture(DataCheck& c, const std::string& table, int row, const char* field,
                  const std::string& path) {
  if (!Exists(c, path + ".png")) c.Issue(table, row, field, fmt::format("texture {} is missing", path));
}

// A template that is missing or does not parse ends the check for this vehicle, as there are no
// slots to count.
void CheckSlots(DataCheck& c, const std::string& table, int row, const AirVehicleConfig& vehicle) {
  const std::string path = fmt::format("BuildMaps/map_{}", vehicle.id);
  std::ifstream in(c.Root() / (path + ".template.json"));
  if (!in) {
    c.Issue(table, row, "id", fmt::format("template {} is missing", path));
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();
  std::string error;
  auto slots = engine::Template::parse(text.str(), path, error);
  if (!slots) {
    c.Issue(table, row, "id", fmt::format("template {} does not load: {}", path, error));
    return;
  }
  // A root without "children" counts as zero slots. With a pieceCount of 5, four children raise an
  // issue, while five or six pass.
  const auto& children =
      slots->root().contains("children") ? slots->root()["children"] : nlohmann::json::array();
  if (static_cast<int>(children.size()) < vehicle.pieceCount)
    c.Issue(table, row, "pieceCount",
            fmt::format("template {} has {} piece slots for {} pieces", path, children.size(),
                        vehicle.pieceCount));
}

}  // namespace

void WindowAssetRules::Check(DataCheck& c) {
  const std::string table = c.Path("AirVehicleConfig");
  for (size_t i = 0; i < c.vehicles.size(); ++i) {
    const AirVehicleConfig& vehicle = *c.vehicles[i];
    const int row = static_cast<int>(i);
    CheckPicture(c, table, row, "id", fmt::format("Textures/buildIcon/airVehicleIcon_{}", vehicle.id));
    CheckSlots(c, table, row, vehicle);
  }
  // Medals are numbered from 1 to 3, countries from 0 to 198, hence the different loop bounds.
  for (int rank = 1; rank <= kMedals; ++rank)
    CheckPicture(c, "Textures", rank, "medal", fmt::format("Textures/minCimedals/minCimedal{}", rank));
  for (int country = 0; country < kCountries; ++country)
    CheckPicture(c, "Textures", country, "country", fmt::format("Textures/country/country{}", country));
}
