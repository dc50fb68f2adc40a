#pragma once
// Small player preferences: string, int and float values by key, kept in "prefs.json" in the data folder.
// Read on first use as the save is read (a regular file within the save's size limit, JSON within the
// nesting limit); written whole and atomically by save(), which the engine also runs on pause and at quit,
// never through a link. A file that cannot be preferences is moved aside as "prefs.json.bad" rather than
// lost; one that could not even be read is left alone, and save() then refuses to replace it.
#include <string>
#include <string_view>

namespace engine {

class Prefs {
 public:
  static bool hasKey(std::string_view key);
  static std::string getString(std::string_view key, std::string_view fallback = {});
  static int getInt(std::string_view key, int fallback = 0);
  static float getFloat(std::string_view key, float fallback = 0.f);
  static void setString(std::string_view key, std::string_view value);
  static void setInt(std::string_view key, int value);
  static void setFloat(std::string_view key, float value);
  static void deleteKey(std::string_view key);
  static void deleteAll();
  // False (and an error in the log) when the file could not be written; unchanged values skip the write.
  static bool save();
};

}  // namespace engine
