/*
 * Builds some resource paths out of short name constants and lists the rest as whole literals.
 * Joined copies its parts into a static character array and exposes that as a string_view, so a
 * joined path stays valid for the whole run. UIName comes before UIPrefabPath because the joined
 * paths take its constants as template arguments. Four paths are joined and start with "UI/";
 * those that start with "Prefabs/UI/" are spelled out and do not follow a change of UI_ROOT.
 */
#pragma once
// The screen template paths and the scene object names the screen controller looks up. Everything here is
// a compile-time constant, so no table depends on another being initialised first.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/math/Color.h"

namespace UIPathDetail {

// The concatenation of string constants, made at compile time.
template <const std::string_view&... Parts>
struct Joined {
  static constexpr auto storage = [] {
    // One char more than the parts need, and zero-filled, so the text ends in a terminator: "UI/"
    // and "UICanvas" take 3 + 8 = 11 characters in an array of 12. The + 0 keeps the sum valid for
    // an empty pack, which gives an array of 1.
    std::array<char, (Parts.size() + ... + 0) + 1> out{};
    // The next write position. The comma fold runs left to right, so "UI/" lands at 0, at becomes
    // 3, and "UICanvas" fills 3 to 10.
    std::size_t at = 0;
    ((std::copy(Parts.begin(), Parts.end(), out.begin() + at), at += Parts.size()), ...);
    return out;
  }();
  // Leaves out the terminator: 12 stored characters give a length of 11. It points into static
  // storage, so copies of the view stay valid.
  static constexpr std::string_view value{storage.data(), storage.size() - 1};
};

}  // namespace UIPathDetail

namespace UIName {
inline constexpr std::string_view MainCamera = "MainCamera";
inline constexpr std::string_view UICanvas = "UICanvas";
inline constexpr std::string_view UIContent = "UIContent";
// The value is not the constant's own name: a lookup through it asks for "UITopPage".
inline constexpr std::string_view UIBlocker = "UITopPage";
inline constexpr std::string_view UIMainPage = "UIMainPage";
// Like UICanvas and UIStageWinWindow, also the last part of a joined path, so a new value changes
// the object name and the path together.
inline constexpr std::string_view UIStagePage = "UIStagePage";
inline constexpr std::string_view UIStageWinWindow = "UIStageWinWindow";
}  // namespace UIName

namespace UIPrefabPath {
// Folder parts carry their own trailing slash, since Joined puts nothing between its parts.
inline constexpr std::string_view UI_ROOT = "UI/";
inline constexpr std::string_view UI_Common = "Common/";
inline constexpr std::string_view UI_Top = "Top/";
inline constexpr std::string_view UI_Riddle = "Riddle/";
inline constexpr std::string_view UI_CANVAS = UIPathDetail::Joined<UI_ROOT, UIName::UICanvas>::value;
// "UI/Riddle/UIStagePage", 3 + 7 + 11 = 21 characters.
inline constexpr std::string_view UI_StagePage =
    UIPathDetail::Joined<UI_ROOT, UI_Riddle, UIName::UIStagePage>::value;
inline constexpr std::string_view UI_StageWinWindow =
    UIPathDetail::Joined<UI_ROOT, UI_Riddle, UIName::UIStageWinWindow>::value;
// No trailing slash, unlike the folder parts above, so UI_Idle comes out as "UI/Idle".
inline constexpr std::string_view IdleFolder = "Idle";
inline constexpr std::string_view UI_Idle = UIPathDetail::Joined<UI_ROOT, IdleFolder>::value;

// "Prefabs/UI/" + folder + "/" + template name.
inline constexpr std::string_view UI_Blocker = "Prefabs/UI/Blocker/UIBlocker";
// The template name ends in "_Skin1", so it differs from UIName::UIMainPage, the bare object name.
inline constexpr std::string_view UI_MainPage = "Prefabs/UI/MainPage/UIMainPage_Skin1";
inline constexpr std::string_view UI_MainPageGuide = "Prefabs/UI/MainPage/UIMainPageGuide_Skin1";
inline constexpr std::string_view UI_TopPage = "Prefabs/UI/TopPage/UITopPage";
inline constexpr std::string_view UI_GameWindow = "Prefabs/UI/GameWindow/UIGameWindow";
// Variants share a folder and differ only in the template name, so the folder alone does not
// identify a screen.
inline constexpr std::string_view UI_GameWindow_Ads = "Prefabs/UI/GameWindow/UIGameWindow_Ads";
inline constexpr std::string_view UI_GamePVPWindow = "Prefabs/UI/GameWindow/UIGamePVPWindow";
inline constexpr std::string_view UI_GameResultWindow = "Prefabs/UI/GameResultWindow/UIGameResultWindow";
inline constexpr std::string_view UI_PVPGameResultWindow =
    "Prefabs/UI/GameResultWindow/UIPVPGameResultWindow";
inline constexpr std::string_view UI_GameResultWindow_Activity =
    "Prefabs/UI/GameResultWindow/UIGameResultWindow_Activity";
inline constexpr std::string_view UI_LevelEndWindow = "Prefabs/UI/GameResultWindow/UILevelEndWindow";
inline constexpr std::string_view UI_ModelTipPopup = "Prefabs/UI/ModelTipPopup/UIModelTipPopup";
inline constexpr std::string_view UI_OfflineWindow = "Prefabs/UI/OfflineWindow/UIOfflineWindow";
inline constexpr std::string_view UI_BuildOfflineWindow = "Prefabs/UI/OfflineWindow/UIBuildOfflineWindow";
inline constexpr std::string_view UI_ChangeMapWindow = "Prefabs/UI/ChangeMapWindow/UIChangeMapWindow";
inline constexpr std::string_view UI_SettingWindow = "Prefabs/UI/SettingWindow/UISettingWindow";
inline constexpr std::string_view UI_RewardWindow = "Prefabs/UI/RewardWindow/UIRewardWindow";
inline constexpr std::string_view UI_RewardWindow_Task = "Prefabs/UI/RewardWindow/UIRewardWindow_Task";
inline constexpr std::string_view UI_ExitPopup = "Prefabs/UI/ExitPopup/UIExitPopup";
inline constexpr std::string_view UI_RankingWindow = "Prefabs/UI/RankingWindow/UIRankingWindow";
// A page kept in a window's folder: the folder cannot be derived from the constant's name.
inline constexpr std::string_view UI_RankGamePage = "Prefabs/UI/RankingWindow/UIRankGamePage";
inline constexpr std::string_view UI_GoodReputationWindow =
    "Prefabs/UI/GoodReputationWindow/UIGoodReputationWindow_1";
inline constexpr std::string_view UI_PMPopup = "Prefabs/UI/PMPopup/UIPMPopup";
inline constexpr std::string_view UI_AdsFunctionPopup = "Prefabs/UI/AdsFunctionPopup/UIAdsFunctionPopup";
inline constexpr std::string_view UI_NewGameplayPopup = "Prefabs/UI/NewGameplayPopup/UINewGameplayPopup";
inline constexpr std::string_view UI_RemoveAdsWindow = "Prefabs/UI/RemoveAdsWindow/UIRemoveAdsWindow";
inline constexpr std::string_view UI_GameGuidePopup = "Prefabs/UI/GameGuidePopup/UIGameGuidePopup";
inline constexpr std::string_view UI_PVPSearchPopup = "Prefabs/UI/PVPSearchPopup/UIPVPSearchPopup";
inline constexpr std::string_view UI_TaskWindow = "Prefabs/UI/TaskWindow/UITaskWindow";
inline constexpr std::string_view UI_ShopWindow = "Prefabs/UI/ShopWindow/UIShopWindow";
inline constexpr std::string_view UI_CardBagWindow = "Prefabs/UI/CardBagWindow/UICardBagWindow";
inline constexpr std::string_view UI_OperationTipPopup = "Prefabs/UI/OperationTipPopup/UIOperationTipPopup";
inline constexpr std::string_view UI_PMWindow = "Prefabs/UI/PMWindow/UIPMWindow";
// Found under PMWindow, not under MainPage.
inline constexpr std::string_view UI_MainPage_PM = "Prefabs/UI/PMWindow/UIMainPage_PM";
inline constexpr std::string_view UI_GuideWindow = "Prefabs/UI/GuideWindow/UIGuideWindow";
inline constexpr std::string_view UI_GuideTipWindow = "Prefabs/UI/GuideWindow/UIGuideTipWindow";
inline constexpr std::string_view UI_StrengthenWindow = "Prefabs/UI/StrengthenWindow/UIStrengthenWindow";
// The "_1" belongs to the template name, though the constant leaves it out.
inline constexpr std::string_view UI_ShopPopup = "Prefabs/UI/ShopPopup/UIShopPopup_1";
inline constexpr std::string_view UI_ShopPopup_Min = "Prefabs/UI/ShopPopup/UIShopPopup_Min";
inline constexpr std::string_view UI_ShopPopupTip = "Prefabs/UI/ShopPopup/UIShopPopupTip";
inline constexpr std::string_view UI_ShopMoneyPopupTip = "Prefabs/UI/ShopPopup/UIShopMoneyPopupTip";
inline constexpr std::string_view UI_GotoShopPopup = "Prefabs/UI/ShopPopup/UIGotoShopPopup";
inline constexpr std::string_view UI_ShopBoomWindow = "Prefabs/UI/ShopPopup/UIShopBoomWindow";
inline constexpr std::string_view UI_LoadingWindow = "Prefabs/UI/LoadingWindow/UILoadingWindow";
inline constexpr std::string_view UI_NewWeaponWindow = "Prefabs/UI/NewWeaponWindow/UINewWeaponWindow";
inline constexpr std::string_view UI_ActivityWindow = "Prefabs/UI/ActivityWindow/UIActivityWindow";
inline constexpr std::string_view UI_NetworkWindow = "Prefabs/UI/NetworkWindow/UINetworkWindow";
inline constexpr std::string_view UI_SkinWindow = "Prefabs/UI/SkinWindow/UISkinWindow";
inline constexpr std::string_view UI_BuildWindow = "Prefabs/UI/BuildWindow/UIBuildWindow";
// The one folder here that begins with "UI" and equals its template name.
inline constexpr std::string_view UI_InterVideoPop = "Prefabs/UI/UIInterVideoPop/UIInterVideoPop";
}  // namespace UIPrefabPath

// Constant tables of the framework that nothing reads.
namespace SceneName {
// The underscore is part of this value, while SCENE_CHAPTER has none.
inline constexpr std::string_view SCENE_GAME = "game_";
inline constexpr std::string_view SCENE_CHAPTER = "chapter";
inline constexpr std::string_view SCENE_LEVEL = "_";
}  // namespace SceneName

namespace UIColor {
// Red, green, blue and alpha as bytes from 0 to 255; alpha 255 is opaque.
inline constexpr engine::Color32 WHITE{255, 255, 255, 255};
inline constexpr engine::Color32 BLACK{0, 0, 0, 255};
inline constexpr engine::Color32 RED{255, 0, 0, 255};
inline constexpr engine::Color32 GREEN{0, 255, 0, 255};
}  // namespace UIColor

namespace MaterialPath {
inline constexpr std::string_view Mat_UIBlueMask = "Game/Materials/greyblue";
}  // namespace MaterialPath
