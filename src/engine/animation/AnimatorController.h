#pragma once
// A state machine for Animator, read from "<path>.json": parameters with their defaults, and states in
// order with the parameter values that select them; the first state whose conditions all hold plays,
// else the default state.
// { "defaultState": "Idle", "parameters": {"AnimEnum": 0, "Idle": false},
//   "states": [ {"name": "Run", "when": {"AnimEnum": 1}} ] }
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/asset/Assets.h"

namespace engine {

class AnimatorController : public Asset {
 public:
  using Value = std::variant<int, float, bool>;
  struct State {
    std::string name;
    std::vector<std::pair<std::string, Value>> when;
  };

  std::string defaultState;
  std::vector<std::pair<std::string, Value>> parameters;
  std::vector<State> states;

  static std::shared_ptr<AnimatorController> parse(std::string_view text, std::string name,
                                                   std::string& error);
};

template <>
struct AssetReader<AnimatorController> {
  static std::shared_ptr<AnimatorController> read(std::string_view path, std::string& error);
};

}  // namespace engine
