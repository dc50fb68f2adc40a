/*
 * Holds compile-time values that need no instance and no set-up at run time. Colours are red,
 * green, blue and alpha as floats from 0 to 1. The directory strings end in a slash, so a relative
 * path or file name can be appended directly.
 */
#pragma once
// The framework's colours, tags and editor asset paths.
#include <string_view>

#include "engine/math/Color.h"

namespace PelkFramework {

struct Constants {
  static constexpr engine::Color ColorWhite{1.f, 1.f, 1.f, 1.f};
  static constexpr engine::Color ColorRed{1.f, 0.f, 0.f, 1.f};
  static constexpr engine::Color ColorGreen{0.f, 1.f, 0.f, 1.f};
  static constexpr engine::Color ColorBlue{0.f, 0.f, 1.f, 1.f};
  static constexpr engine::Color ColorBlack{0.f, 0.f, 0.f, 1.f};
  // Channels known as bytes are divided by 255: 235 becomes about 0.92 and 4 about 0.016.
  static constexpr engine::Color ColorYellow{1.f, 235.f / 255.f, 4.f / 255.f, 1.f};
  static constexpr engine::Color ColorGray{0.5f, 0.5f, 0.5f, 1.f};
  // Black at an alpha of 125 / 255, about 0.49, so roughly half of what lies behind shows through.
  static constexpr engine::Color ColorUIMask{0.f, 0.f, 0.f, 125.f / 255.f};

  static constexpr std::string_view UIViewTag = "UIView";
  static constexpr std::string_view UIIgnoreTag = "UIIgnore";
  static constexpr std::string_view UIPropertyTag = "UIProperty";
  static constexpr std::string_view AssetRoot = "Assets/";
  static constexpr std::string_view GameAssetBasePath = "Assets/GameAssets/";
  static constexpr std::string_view RawAssetBasePath = "Assets/RawAssets/";
  static constexpr std::string_view AppearanceDataPath = "AppearanceData/";
  // Begins with AppearanceDataPath written out again; change both together.
  static constexpr std::string_view UIModelSettingPath = "AppearanceData/UIModelSettingData/";
  static constexpr std::string_view ModelAnimClipsPath = "Arts/AnimationClips/";
  static constexpr std::string_view ModelAnimatorPath = "Arts/Animator/";
  static constexpr std::string_view LutifyTexturePath = "Arts/Luts/";
  static constexpr std::string_view UIExportPrefabReltaPath = "Arts/UI/Prefabs/";
  // Equals GameAssetBasePath followed by UIExportPrefabReltaPath. The three are separate literals,
  // so moving the prefabs means editing each one concerned.
  static constexpr std::string_view UIExportPrefabPath = "Assets/GameAssets/Arts/UI/Prefabs/";
  static constexpr std::string_view UIExportCSScriptPath = "Assets/Scripts/_UIViews/";
  static constexpr std::string_view UIExportLuaViewPath = "Assets/Lua/UIBindViews/";
  static constexpr std::string_view UIExportLuaAtlasCfgPath = "Assets/Lua/Common/";
};

}  // namespace PelkFramework
