#pragma once
// Paths of the application's two data folders, a file reader that goes through the engine's web
// request (which also reads packaged files), and a writer of enciphered record files. Names joined under
// the folders must pass FileHelper::IsSafeName.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/routine/Routine.h"

namespace engine {
class Behaviour;
}

namespace Foundation {

class StreamFile {
 public:
  // The writable data folder, respectively the packaged read-only one, each followed by "/".
  static std::string PersistentLocalPath();
  static std::string StreamingLocalPath();
  // The persistent file when it exists, else the packaged one, as a "file://" address; empty (and an
  // error logged) for an unsafe name.
  static std::string GetFilePath(std::string_view name);
  // Runs the reading routine on the host: the callback gets the file's text with line breaks and tabs
  // removed, or nothing (and an error log) when it cannot be read.
  static void ReaderFile(std::string_view fileName, engine::Behaviour& host,
                         std::function<void(std::optional<std::string>)> callback);
  static engine::Routine ReadFileRoutine(std::string path,
                                         std::function<void(std::optional<std::string>)> callback);
  // Removes every carriage return, line feed, tab and vertical tab.
  static std::string StringReplace(std::string_view str);
  // The two joined as a file-system path; empty (and an error logged) for an unsafe file name.
  static std::string Combine(std::string_view path, std::string_view fileName);
  static std::string RecordFilePath(std::string_view name);
  // Writes the object's text, without line breaks, enciphered with the table cipher's key setting, as a
  // new file under the persistent folder; returns false (and logs) for an unsafe name.
  static bool RecordFile(const nlohmann::ordered_json& jsonObj, std::string_view name);
};

}  // namespace Foundation
