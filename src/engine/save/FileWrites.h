#pragma once
// Writes of files in the data folder other than the save, made as the save's temporary files are: never
// through a link, a pipe or a device planted under the file's name.
#include <cstddef>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Replaces whatever stands under the name with a new file holding `bytes`, synced. False, with `error`
// set, when that fails.
bool writeFileAfresh(const std::filesystem::path& path, std::span<const unsigned char> bytes,
                     std::string& error);

// Appends `text` to the regular file at `path`, creating it when missing. A link under the name is
// removed and the file created afresh; anything else that is not a regular file is refused.
bool appendToFile(const std::filesystem::path& path, std::string_view text, std::string& error);

}  // namespace engine
