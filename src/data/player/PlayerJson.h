#pragma once
// The player record as save-file JSON: every field by its name, in declaration order. Amounts are
// {"x": mantissa, "y": exponent}, dates ISO-8601 UTC text, enumerations their numbers, maps objects with
// decimal keys in their enumeration order.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "data/player/Player.h"

namespace PlayerJson {

using Json = nlohmann::ordered_json;

Json Write(const Player& player);

// A record with the constructor defaults that then takes every readable field of `json`. A field of the
// wrong type keeps its default, an unreadable list entry is dropped; each such problem is added to
// `problems` (field path and what was wrong). Nothing else is checked here.
std::shared_ptr<Player> Read(const Json& json, std::vector<std::string>& problems);

// Whether `json` holds at least one field of the record by its name.
bool HoldsAnyField(const Json& json);

}  // namespace PlayerJson
