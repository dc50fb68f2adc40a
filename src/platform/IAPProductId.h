#pragma once
// The four store products whose grant the purchase controller knows by id.
#include <string_view>

struct IAPProductId {
  static constexpr std::string_view IAP_NoAd = "quarnfell_removeads";
  static constexpr std::string_view IAP_NoAd_m = "quarnfell_removepopupads";
  static constexpr std::string_view IAP_Lv1Cannon = "quarnfell_lv1cannon";
  static constexpr std::string_view IAP_MaxCannon = "quarnfell_maxcannon";
};
