/*
 * Cuts a reward text into pairs from left to right, keeping their order and dropping a bad piece
 * without giving up the rest.
 */
#include "windows/activity/ActivityRewards.h"

#include <charconv>
#include <exception>

namespace activityrewards {

namespace {

bool TypeOf(std::string_view code, CoinType& type) {
  int value = 0;
  const auto [end, error] = std::from_chars(code.data(), code.data() + code.size(), value);
  // The whole code has to be a number: "1a" parses as 1 but stops before the end, so it is
  // refused.
  if (error != std::errc() || end != code.data() + code.size()) return false;
  switch (value) {
    case 1:
      type = CoinType::money;
      return true;
    case 2:
      type = CoinType::diamond;
      return true;
    case 3:
      type = CoinType::suiPian;
      return true;
    case 4:
      type = CoinType::suiPian_skin;
      return true;
    default:
      return false;
  }
}

}  // namespace

// For "1:500,9:3,2:20" the result is 500 coins and 20 diamonds, as type 9 is unknown. Repeated
// types stay separate pairs, and an empty text gives an empty vector.
std::vector<Pair> Parse(std::string_view text) {
  std::vector<Pair> pairs;
  while (!text.empty()) {
    const size_t comma = text.find(',');
    const std::string_view piece = text.substr(0, comma);
    text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    const size_t colon = piece.find(':');
    if (colon == std::string_view::npos) continue;
    Pair pair;
    if (!TypeOf(piece.substr(0, colon), pair.type)) continue;
    try {
      pair.amount = Foundation::Long2(piece.substr(colon + 1));
    } catch (const std::exception&) {
      continue;
    }
    pairs.push_back(pair);
  }
  return pairs;
}

}  // namespace activityrewards
