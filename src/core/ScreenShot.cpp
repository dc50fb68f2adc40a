#include "core/ScreenShot.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "core/Utils.h"
#include "engine/asset/Texture2D.h"
#include "engine/core/Log.h"

namespace {

namespace fs = std::filesystem;

std::string Printable(std::string_view text) {
  std::string out;
  for (char c : text) out += c == '\0' ? std::string("\\0") : std::string(1, c);
  return out;
}

}  // namespace

std::string ScreenShot::GenerateFilename(std::string_view suffix) {
  return "LastScreenShot." + std::string(suffix);
}

std::optional<std::string> ScreenShot::ResolveInside(std::string_view name, std::string_view folder) {
  if (!Utils::IsSafeRelativePath(name)) return std::nullopt;
  std::string base = folder.empty() ? Utils::GetDefaultFilePath() : std::string(folder);
  if (!base.empty() && base.back() != '/') base += '/';
  return base + std::string(name);
}

bool ScreenShot::SaveTexture(const engine::Texture2D& texture, std::string_view fileName,
                             std::string_view folder) {
  std::optional<std::string> path = ResolveInside(fileName, folder);
  if (!path) {
    engine::Log::error("SaveTexture: refused file name '" + Printable(fileName) + "'");
    return false;
  }
  std::vector<uint8_t> png = texture.encodeToPNG();
  if (png.empty()) {
    engine::Log::error("SaveTexture: the texture could not be encoded for " + *path);
    return false;
  }
  std::error_code ec;
  fs::create_directories(fs::path(*path).parent_path(), ec);
  std::ofstream out(*path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  out.close();
  if (!out) {
    engine::Log::error("SaveTexture: could not write " + *path);
    return false;
  }
  return true;
}
