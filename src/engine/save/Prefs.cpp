#include "engine/save/Prefs.h"

#include <filesystem>
#include <string_view>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonCodec.h"
#include "engine/save/SaveCodec.h"
#include "engine/save/detail/FileIo.h"
#include "engine/text/JsonNesting.h"

namespace engine {

namespace {

struct PrefsState {
  std::string folder;  // the data folder the values were read from
  OrderedJson values = OrderedJson::object();
  bool dirty = false;
  // The file could not even be checked or read: it may be good, so this run never replaces it.
  bool keepFile = false;
};

PrefsState& State() {
  static PrefsState state;
  static const bool registered = (StaticReset::add(&state, [] { state = PrefsState{}; }), true);
  (void)registered;
  return state;
}

std::filesystem::path FileIn(const std::string& folder) {
  return std::filesystem::path(folder) / "prefs.json";
}

std::filesystem::path BadFileIn(const std::string& folder) {
  return std::filesystem::path(folder) / "prefs.json.bad";
}

// Why the bytes are no preferences, or empty when they are: a JSON object within the nesting limit.
std::string ParseValues(const fileio::Bytes& bytes, OrderedJson& values) {
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  if (jsonNestingExceeds(text)) return jsonNestingError();
  OrderedJson parsed = OrderedJson::parse(text, nullptr, false);
  if (parsed.is_discarded()) return "it is not valid JSON";
  if (!parsed.is_object()) return "it is not a JSON object";
  values = std::move(parsed);
  return {};
}

// Read as the save is: only a regular file within the save's size limit, and nesting within the limit.
void ReadFile(PrefsState& state) {
  using Kind = fileio::ReadResult::Kind;
  const std::filesystem::path path = FileIn(state.folder);
  fileio::ReadResult file = fileio::readRegularFile(path, kMaxSaveFileSize);
  if (file.kind == Kind::Missing) return;
  if (file.kind == Kind::Failed) {
    state.keepFile = true;
    Log::warning("Prefs: prefs.json cannot be read (" + file.error + "); starting empty and leaving it alone",
                 "save");
    return;
  }
  std::string why = file.kind == Kind::Unfit ? file.error : ParseValues(file.bytes, state.values);
  if (why.empty()) return;
  std::string error;
  const bool moved = fileio::renameFile(path, BadFileIn(state.folder), error);
  Log::warning("Prefs: prefs.json cannot be read (" + why + "); " +
                   (moved ? "moved aside as prefs.json.bad" : "starting empty: " + error),
               "save");
}

// The values of the current data folder, read when the folder changes (a new run or harness).
PrefsState& Loaded() {
  PrefsState& state = State();
  const std::string folder = Application::persistentDataPath();
  if (state.folder == folder) return state;
  state = PrefsState{};
  state.folder = folder;
  ReadFile(state);
  return state;
}

void Set(std::string_view key, OrderedJson value) {
  PrefsState& state = Loaded();
  state.values[std::string(key)] = std::move(value);
  state.dirty = true;
}

const OrderedJson* Find(std::string_view key) {
  PrefsState& state = Loaded();
  auto it = state.values.find(std::string(key));
  return it == state.values.end() ? nullptr : &*it;
}

// The value under `key` read as a T, else the fallback; 3.0 is not an integer here.
template <class T>
T Get(std::string_view key, T fallback) {
  const OrderedJson* v = Find(key);
  JsonProblems problems(JsonFormat{.wholeFloatsAreIntegers = false, .enumsByName = true});
  T value = fallback;
  return v && readJson(*v, value, problems) ? value : fallback;
}

}  // namespace

bool Prefs::hasKey(std::string_view key) {
  return Find(key) != nullptr;
}

std::string Prefs::getString(std::string_view key, std::string_view fallback) {
  return Get(key, std::string(fallback));
}

int Prefs::getInt(std::string_view key, int fallback) {
  return Get(key, fallback);
}

float Prefs::getFloat(std::string_view key, float fallback) {
  return Get(key, fallback);
}

void Prefs::setString(std::string_view key, std::string_view value) {
  Set(key, std::string(value));
}
void Prefs::setInt(std::string_view key, int value) {
  Set(key, value);
}
void Prefs::setFloat(std::string_view key, float value) {
  Set(key, value);
}

void Prefs::deleteKey(std::string_view key) {
  PrefsState& state = Loaded();
  if (state.values.erase(std::string(key)) > 0) state.dirty = true;
}

void Prefs::deleteAll() {
  PrefsState& state = Loaded();
  state.values = OrderedJson::object();
  state.dirty = true;
}

bool Prefs::save() {
  PrefsState& state = Loaded();
  if (!state.dirty) return true;
  if (state.keepFile) {
    Log::error("Prefs: not replacing prefs.json, which could not be read", "save");
    return false;
  }
  std::error_code ec;
  std::filesystem::create_directories(state.folder, ec);
  const std::filesystem::path path = FileIn(state.folder);
  const std::filesystem::path temp = std::filesystem::path(path) += ".tmp";
  const std::string text = state.values.dump();
  std::string error;
  if (!fileio::writeNewFile(temp, fileio::Bytes(text.begin(), text.end()), error) ||
      !fileio::renameFile(temp, path, error)) {
    Log::error("Prefs: could not write prefs.json: " + error, "save");
    std::string ignored;
    fileio::removeFile(temp, ignored);
    return false;
  }
  fileio::syncFolder(state.folder);
  state.dirty = false;
  return true;
}

}  // namespace engine
