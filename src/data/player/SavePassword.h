#pragma once
// The password of the player's save: the environment variable QUARNFELL_SAVE_PASSWORD when set and not
// empty, else the value the build supplies (32 lower-case hex characters as shipped). Never logged.
#include <string>

namespace SavePassword {

inline constexpr char kEnvironmentVariable[] = "QUARNFELL_SAVE_PASSWORD";

std::string Current();

}  // namespace SavePassword
