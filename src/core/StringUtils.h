#pragma once
// General text functions: splitting and joining, full- and half-width forms, display widths.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Collections.h"

class StringUtils {
 public:
  // Parts between the separators, without empty parts; ASCII lower-cased when toLower.
  static std::vector<std::string> GetString2List(std::string_view str, char speater, bool toLower);
  static std::vector<std::string> GetSubStringList(std::string_view o_str, char sepeater);
  static std::string GetList2String(const std::vector<std::string>& list, std::string_view speater);
  static std::string GetList2String(const std::vector<std::string>& list);
  // Split at any character of `speater`, empty parts kept.
  static std::vector<std::string> GetString2Array(std::string_view str, std::string_view speater = ",");
  static std::string GetArrayValueStr(const engine::Dictionary<int, int>& list);
  // The text before the last "," (or `strchar`); a text without one is returned unchanged.
  static std::string DelLastComma(std::string_view str);
  static std::string DelLastChar(std::string_view str, std::string_view strchar);

  static std::string ToSBC(std::string_view input);  // half-width to full-width
  static std::string ToDBC(std::string_view input);  // full-width to half-width

  static std::string GetCleanStyle(std::optional<std::string_view> StrList, std::string_view SplitString);
  // Inserts SplitString into StrList where NewStyle holds it ("20240310", "2024-03-10", "-").
  static std::string GetNewStyle(std::optional<std::string_view> StrList, std::string_view NewStyle,
                                 std::string_view SplitString, std::string& Error);

  // Quotes doubled for a quoted SQL literal, or removed when IsDel. NUL and other control characters
  // throw std::invalid_argument. This is no substitute for bound parameters.
  static std::string SqlSafeString(std::string_view value, bool IsDel);

  static bool IsNumberId(std::string_view value);  // ASCII digits only, not empty
  static int StrToId(std::string_view value);      // the number, or 0 when not a number id or too large

  // Display width: 2 per UTF-16 unit outside ASCII and for '?', 1 for the others.
  static int StrLength(std::string_view inputString);
  // The leading characters up to the display width (even; the crossing character included), with "…"
  // when `len` is odd and the text is longer in UTF-8 bytes than len - 1.
  static std::string ClipString(std::string_view inputString, int len);

  static bool IsNullOrEmpty(std::optional<std::string_view> data);
};
