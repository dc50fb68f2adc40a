#include "engine/save/Prefs.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/app/Application.h"
#include "engine/core/Log.h"
#include "engine/core/StaticReset.h"
#include "engine/json/JsonCodec.h"

namespace engine {

namespace {

struct PrefsState {
  std::string folder;  // the data folder the values were read from
  OrderedJson values = OrderedJson::object();
  bool dirty = false;
  bool unreadable = false;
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

// The values of the current data folder, read when the folder changes (a new run or harness).
PrefsState& Loaded() {
  PrefsState& state = State();
  const std::string folder = Application::persistentDataPath();
  if (state.folder == folder) return state;
  state = PrefsState{};
  state.folder = folder;
  std::ifstream in(FileIn(folder), std::ios::binary);
  if (!in) return state;
  std::stringstream text;
  text << in.rdbuf();
  OrderedJson parsed = OrderedJson::parse(text.str(), nullptr, false);
  if (parsed.is_object()) {
    state.values = std::move(parsed);
  } else {
    state.unreadable = true;
    Log::warning("Prefs: prefs.json does not parse; starting empty", "save");
  }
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
  std::error_code ec;
  std::filesystem::create_directories(state.folder, ec);
  const std::filesystem::path path = FileIn(state.folder);
  if (state.unreadable) {
    std::filesystem::rename(path, std::filesystem::path(path) += ".bad", ec);
    state.unreadable = false;
  }
  const std::filesystem::path temp = std::filesystem::path(path) += ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << state.values.dump();
    out.flush();
    if (!out) {
      Log::error("Prefs: could not write " + temp.string(), "save");
      std::filesystem::remove(temp, ec);
      return false;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    Log::error("Prefs: could not replace " + path.string() + ": " + ec.message(), "save");
    std::filesystem::remove(temp, ec);
    return false;
  }
  state.dirty = false;
  return true;
}

}  // namespace engine
