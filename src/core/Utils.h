#pragma once
// General helpers: colours and decimal numbers from configuration texts, and file helpers.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class Sprite;
}  // namespace engine

class Utils {
 public:
  using Color = engine::Color;
  using Color32 = engine::Color32;

  // "RRGGBB" (opaque) or "RRGGBBAA"; blanks around a pair are accepted. A text too short throws
  // std::out_of_range, a pair that is not hexadecimal engine::text::FormatError.
  static Color HexToColor(std::string_view hex);
  static std::string ColorToHex(const Color& color);
  static int32_t Color32ToInt(const Color32& c);

  // "1.5" -> 1.5f: the part before the first '.' read as a float, the part after it added as a fraction.
  // A leading minus sign applies to the whole value. Empty gives 0; a part that is not a number throws
  // engine::text::FormatError.
  static float StringConvertFloat(std::string_view str);

  // A positive whole number in ASCII digits, leading zeros allowed.
  static bool IsInteger(std::string_view str);

  // Whether the line through p1 along v1 meets the line through p2 along v2; the meeting point goes to
  // `result`, the zero vector when they do not meet (parallel, not in one plane, or degenerate).
  static bool IsLineCross(engine::Vector3& result, engine::Vector3 p1, engine::Vector3 v1, engine::Vector3 p2,
                          engine::Vector3 v2);

  // The grey material of disabled UI ("UI/UIGrey"), made once.
  static std::shared_ptr<engine::Material> uiGreyMat();
  // The sprite of the sprite renderer on the template "SpritesRuntime/<spriteName>"; null (and an error
  // logged) when the template or its sprite renderer is missing.
  static std::shared_ptr<engine::Sprite> LoadSprite(std::string_view spriteName);

  // Where the files of the game live: the running engine's application paths unless set for a test.
  struct Paths {
    std::string persistentDataPath;
    std::string streamingAssetsPath;
    bool android = false;
  };
  static void SetPaths(Paths paths);
  static Paths GetPaths();

  static std::string GetDefaultFilePath();      // persistent data path + "/"
  static std::string GetStreamingAssetsPath();  // + "/", with "file://" in front except on Android
  static bool IsFileExistByPath(const std::string& path);
  // `name` is relative to the default file path; absolute names and ".." are refused (false).
  static bool IsFileExistInDefaultPath(std::string_view name);
  // A non-empty relative name that stays inside its folder: no leading '/', no "..", no backslash or NUL.
  static bool IsSafeRelativePath(std::string_view name);
  static bool IsDirectoryExist(const std::string& fullpath);
  static void CreateDir(const std::string& path);
  // The full names of the files directly in `dirPath` whose names match `searchPatter` ('*' and '?'). A
  // pattern that names another folder (a separator or "..") is refused; errors are logged and give none.
  static std::vector<std::string> GetAllFileFullNameInDir(const std::string& dirPath,
                                                          std::string_view searchPatter);

  static std::string UTF8ByteArrayToString(const std::vector<uint8_t>& bytes);
  static std::vector<uint8_t> StringToUTF8ByteArray(std::string_view text);

  static void SetUIDrey(const void* uiObj, bool isGrey);  // does nothing, as in the original

  static void ResetForTests();
};
