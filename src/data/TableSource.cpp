/*
 * Hands out table texts through one replaceable source function, initially a reader of the assets
 * folder.
 */
#include "data/TableSource.h"

#include <fstream>
#include <sstream>
#include <utility>

namespace {

TableSource::TextSource& CurrentSource() {
  static TableSource::TextSource source = TableSource::Folder("assets");
  return source;
}

}  // namespace

TableSource::TextSource TableSource::Folder(std::filesystem::path root) {
  // The lambda owns its copy of root, so the source can outlive this call.
  return [root = std::move(root)](const std::string& path) -> std::optional<std::string> {
    std::ifstream in(root / (path + ".json"), std::ios::binary);
    // A file that cannot be opened gives nullopt, while an empty file gives an empty string.
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
}

std::optional<std::string> TableSource::Load(const std::string& path) {
  return CurrentSource()(path);
}

void TableSource::Set(TextSource source) {
  CurrentSource() = std::move(source);
}

void TableSource::ResetToDefault() {
  CurrentSource() = Folder("assets");
}
