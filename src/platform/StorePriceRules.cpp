/*
 * Reads the price list and the product table, then raises an issue for each store product whose id
 * has no entry in the list; a missing price file ends the check without an issue.
 */
#include "platform/StorePriceRules.h"

#include <fstream>
#include <sstream>
#include <string>

#include "device/DesktopStoreClient.h"

using datacheck::DataCheck;

namespace {

constexpr int kNotForTheStore = 2;

}  // namespace

void StorePriceRules::Check(DataCheck& c) {
  const std::string list(device::kStorePricesAsset);
  std::ifstream in(c.Root() / (list + ".json"), std::ios::binary);
  // Data folders without a store (test sets, other platforms) have nothing to check; the shipped assets hold
  // it.
  if (!in) return;
  std::ostringstream text;
  text << in.rdbuf();
  const auto prices = device::ReadStorePrices(text.str());
  const std::string products = c.Path("IAPProductConfig", true);
  if (!c.Loaded(products)) return;
  for (size_t i = 0; i < c.products.size(); ++i) {
    const IAPProductConfig& product = *c.products[i];
    // Rows with platform 2 are skipped before the lookup counts, so they need no price.
    if (product.platform == kNotForTheStore || prices.contains(product.productId)) continue;
    // The row number in the message is the index in c.products, counted from 0.
    c.Issue(list, -1, "price",
            "no price for the product " + product.productId + " (" + products + " row " + std::to_string(i) +
                ")");
  }
}
