#pragma once
// The save's policy over the JSON codec: whatever does not read keeps its default and the load goes on;
// each problem becomes one line "path: what" for the caller's list. Enumerations are saved as numbers,
// maps with decimal keys, all in the save's field order.
#include <string>
#include <vector>

#include "engine/json/JsonCodec.h"

namespace engine {

inline constexpr JsonFormat kSaveFormat{.wholeFloatsAreIntegers = true, .enumsByName = false};

// "skills[2].useTime: not an ISO date".
std::string savedProblemLine(const JsonProblem& problem);

// False when `json` could not be taken at all (`value` is then as it was).
template <JsonCodable T>
bool readSaved(const OrderedJson& json, T& value, std::vector<std::string>& problems) {
  JsonProblems found(kSaveFormat);
  const bool taken = readJson(json, value, found);
  for (const JsonProblem& problem : found.list()) problems.push_back(savedProblemLine(problem));
  return taken;
}

template <JsonCodable T>
OrderedJson writeSaved(const T& value) {
  return writeJson<OrderedJson>(value, kSaveFormat);
}

}  // namespace engine
