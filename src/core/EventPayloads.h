#pragma once
// The payloads of the events that carry nothing but their key, one name per event, so that a raiser and
// its listeners agree on it by name. Events with fields name theirs beside the types they carry:
// "data/player/PlayerEvents.h", "battle/BattleEvents.h", "battle/CellEvents.h", "battle/BossTriggerArgs.h".
#include "core/BaseEventArgs.h"

// The battle's level road.
using GameStartArgs = BaseEventArgs;          // Event_Game_Start: the map is drawn, the fight begins
using GameNextArgs = BaseEventArgs;           // Event_Game_Next: the level is won
using GameStarBoomEndArgs = BaseEventArgs;    // Event_Game_StarBoomEnd
using GameOverArgs = BaseEventArgs;           // Event_Game_Over
using CloseResultWindowArgs = BaseEventArgs;  // Event_Close_ResultWindow: the level-end road goes on
using UnLockProgressArgs = BaseEventArgs;     // Event_UnLockProgress

// The player's record changed.
using PlayerMoneyArgs = BaseEventArgs;              // Event_Player_Money
using PlayerDiamondArgs = BaseEventArgs;            // Event_Player_Diamond
using PlayerSuiPianArgs = BaseEventArgs;            // Event_Player_SuiPian
using PlayerSuiPianSkinArgs = BaseEventArgs;        // Event_Player_SuiPian_Skin
using PlayerPieceArgs = BaseEventArgs;              // Event_Player_Piece
using PlayerPurgeDataEndArgs = BaseEventArgs;       // Event_Player_PurgeDataEnd
using UpgradePveLvArgs = BaseEventArgs;             // Event_MainPage_UpgradePveLv
using PropAddNumArgs = BaseEventArgs;               // Event_Prop_AddNum
using TaskFinishArgs = BaseEventArgs;               // Event_Task_Finish
using ActivityEndArgs = BaseEventArgs;              // Event_Activity_End
using ActivityProgressUpgradeArgs = BaseEventArgs;  // Event_Activity_ProgressUpgrade
using SkinChangeBallSkinArgs = BaseEventArgs;       // Event_Skin_ChangeBallSkin
using SkinChangeAutoBallSkinArgs = BaseEventArgs;   // Event_Skin_ChangeAutoBallSkin
using SkinChangeUISkinArgs = BaseEventArgs;         // Event_Skin_ChangeUISkin

// The store.
using IAPInitializedArgs = BaseEventArgs;  // Event_IAP_Initialized
using IAPNoAdsArgs = BaseEventArgs;        // Event_IAP_NoAds
using IAPNoAllAdsArgs = BaseEventArgs;     // Event_IAP_NoAllAds
using IAPUnlockGunArgs = BaseEventArgs;    // Event_IAP_UnlockGun
