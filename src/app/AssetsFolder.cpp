/*
 * Probes the disk for the assets folder and turns filesystem errors into a rejected candidate
 * instead of an exception: an unreadable executable link or a failed directory test just moves the
 * search on.
 */
#include "app/AssetsFolder.h"

#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool HoldsTables(const fs::path& folder) {
  std::error_code ignored;
  return !folder.empty() && fs::is_directory(folder / "JsonData", ignored);
}

fs::path OwnExecutable() {
  std::error_code failed;
  // On Linux this link names the running binary itself, so the result depends neither on the
  // working directory nor on how the program was called.
  fs::path self = fs::read_symlink("/proc/self/exe", failed);
  return failed ? fs::path() : self;
}

fs::path BesideExecutable(const fs::path& executable) {
  return executable.empty() ? fs::path() : executable.parent_path() / "assets";
}

}  // namespace

fs::path FindAssets(const fs::path& given, const fs::path& executable, const fs::path& sourceAssets) {
  if (!given.empty()) return given;
  for (const fs::path& candidate : {BesideExecutable(executable), sourceAssets})
    if (HoldsTables(candidate)) return candidate;
  return {};
}

fs::path FindAssets(const fs::path& given) {
  return FindAssets(given, OwnExecutable(), QUARNFELL_SOURCE_ASSETS_DIR);
}

std::string AssetsSearchText() {
  return BesideExecutable(OwnExecutable()).string() + " and " + QUARNFELL_SOURCE_ASSETS_DIR;
}
