/*
 * Builds paths in the persistent and packaged data folders, reads text through a web request and
 * writes enciphered JSON records. Each method that takes a file name passes it through refuse
 * before any path is built from it. Reading prefers the persistent copy, so a file saved there
 * hides the packaged one of the same name. ReaderFile returns before the text is there; the result
 * arrives through the callback.
 */
#include "extras/StreamFile.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>

#include "core/StringEncryption.h"
#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/net/WebRequest.h"
#include "engine/scene/Behaviour.h"
#include "extras/FileHelper.h"

namespace Foundation {

namespace {
// True means the caller must stop. NUL characters are logged as \0, so that a name containing one
// stays readable.
bool refuse(std::string_view name, std::string_view operation) {
  if (PelkFramework::Foundation::FileHelper::IsSafeName(name)) return false;
  std::string printable;
  for (char c : name) printable += c == '\0' ? std::string("\\0") : std::string(1, c);
  engine::Log::error(fmt::format("StreamFile.{}: refused file name '{}'", operation, printable), "game");
  return true;
}
}  // namespace

// Absolute, so that the "file://" addresses made from them are complete.
std::string StreamFile::PersistentLocalPath() {
  return std::filesystem::absolute(engine::Application::persistentDataPath()).lexically_normal().string() +
         "/";
}

std::string StreamFile::StreamingLocalPath() {
  return std::filesystem::absolute(engine::Application::streamingAssetsPath()).lexically_normal().string() +
         "/";
}

std::string StreamFile::GetFilePath(std::string_view name) {
  if (refuse(name, "GetFilePath")) return {};
  std::string path = PersistentLocalPath() + std::string(name);
  if (!PelkFramework::Foundation::FileHelper::IsFileExist(path))
    path = StreamingLocalPath() + std::string(name);
  if (path.find("://") == std::string::npos) path = "file://" + path;
  return path;
}

void StreamFile::ReaderFile(std::string_view fileName, engine::Behaviour& host,
                            std::function<void(std::optional<std::string>)> callback) {
  host.startRoutine(ReadFileRoutine(GetFilePath(fileName), std::move(callback)), "ReaderFile");
}

// Both parameters are taken by value because the routine is suspended during the request and
// outlives the caller's arguments.
engine::Routine StreamFile::ReadFileRoutine(std::string path,
                                            std::function<void(std::optional<std::string>)> callback) {
  auto request = engine::WebRequest::get(path)->send();
  co_await request;
  if (request->result() != engine::WebRequest::Result::Success) {
    engine::Log::error(request->error(), "game");
    if (callback) callback(std::nullopt);
    co_return;
  }
  if (callback) callback(StringReplace(request->text()));
}

std::string StreamFile::StringReplace(std::string_view str) {
  std::string out;
  out.reserve(str.size());
  // Spaces stay: "a b", a line break and "c" give "a bc".
  for (char c : str) {
    if (c != '\r' && c != '\n' && c != '\t' && c != '\v') out += c;
  }
  return out;
}

std::string StreamFile::Combine(std::string_view path, std::string_view fileName) {
  if (refuse(fileName, "Combine")) return {};
  return (std::filesystem::path(path) / std::filesystem::path(fileName)).string();
}

std::string StreamFile::RecordFilePath(std::string_view name) {
  if (refuse(name, "RecordFilePath")) return {};
  return PersistentLocalPath() + std::string(name);
}

bool StreamFile::RecordFile(const nlohmann::ordered_json& jsonObj, std::string_view name) {
  if (refuse(name, "RecordFile")) return false;
  std::string relative(name);
  const std::string path = PersistentLocalPath() + relative;
  if (auto slash = relative.rfind('/'); slash != std::string::npos) {
    // For "saves/slot.json" the slash is at 5, so "saves" is created. Missing levels are all made,
    // existing ones are no error, and a failure throws.
    std::filesystem::create_directories(PersistentLocalPath() + relative.substr(0, slash));
  }
  // dump escapes control characters inside strings, so a line break in a value is already a
  // backslash and an n here and survives the removal.
  const std::string text = StringReplace(jsonObj.dump());
  const std::string enciphered = StringEncryption::EncryptDES(text, StringEncryption::Settings().key);
  // The old record goes only after the new text has been enciphered, so an exception in dump, for
  // instance on invalid UTF-8, leaves it in place.
  PelkFramework::Foundation::FileHelper::DeleteFile(path);
  PelkFramework::Foundation::FileHelper::WriteBytes(
      path, std::span(reinterpret_cast<const uint8_t*>(enciphered.data()), enciphered.size()));
  return true;
}

}  // namespace Foundation
