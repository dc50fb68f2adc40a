/*
 * Looks up the save password anew on each call, so nothing is cached between calls.
 */
#include "data/player/SavePassword.h"

#include <cstdlib>

#ifndef QUARNFELL_DEFAULT_SAVE_PASSWORD
#error "the build supplies QUARNFELL_DEFAULT_SAVE_PASSWORD (see CMakeLists.txt)"
#endif

namespace SavePassword {

std::string Current() {
  const char* fromEnvironment = std::getenv(kEnvironmentVariable);
  // getenv gives null for an unset variable, so the null test must come before the first character
  // is read.
  if (fromEnvironment != nullptr && *fromEnvironment != '\0') return fromEnvironment;
  return QUARNFELL_DEFAULT_SAVE_PASSWORD;
}

}  // namespace SavePassword
