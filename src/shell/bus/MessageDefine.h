#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace game {

// The names of every bus message. Each constant's value is exactly its own name; senders and listeners use
// these constants, never free text (the bus knows a constant by its address and reads no text for it).
//
// Payload types: a message travels with exactly one payload type, and a listener reads it with
// PayloadAs<that type> (another type is logged once, naming the message). Text is always std::string, never
// a character pointer. A message not listed here goes without payload.
//   bool:  Msg_CoinUpdate, Msg_CashUpdate (the counters take the new balance at once), Msg_VideoOver (the
//          reward is earned), Msg_ChallengeCareerComplete and every Msg_Request...Complete answer of the sync
//          service (success), Msg_ArDie, Msg_BeginRequestPlayerData, Msg_EnablePasue, Msg_EnableTargetMove,
//          Msg_InOpration, Msg_OnGetOppoID, Msg_OppoLoginResult, Msg_PlatformLoginResult, Msg_ScreenBlink,
//          Msg_TouchEquipShowTips;
//          bool or none: Msg_BreakConnect (true: the network was lost), Msg_DisableAim, Msg_Ready
//   int:   Msg_ClickCashShopCell, Msg_ClickCoinShopCell, Msg_ClickEntryCell, Msg_EquipSwitch,
//          Msg_HeadFrameSelect, Msg_SelectHead, Msg_HuntingAddMyScore, Msg_HuntingAddAIScore,
//          Msg_HuntingAnimalATK, Msg_HuntingAnimalEscape, Msg_HuntingIsPlayerOrAI, Msg_OnVertical,
//          Msg_RequestAdLimitInfo, Msg_ShowTurnAnim, Msg_TaskComplte, Msg_UpdateRoomPlayer, Msg_UpgradeEquip,
//          Msg_UploadPay; int or none: Msg_CameraGoBack, Msg_ShowScoreAnim
//   unsigned:  Msg_ArUserDisConnect
//   float: Msg_FirstArrive, Msg_CoinStartChange, Msg_CashStartChange
//   engine::Vector3:  Msg_HitPos, Msg_HuntingCheckFrightened
//   std::string:  Msg_EnableBg ("normal", "match", "wheel" or "superwheel"), Msg_CheckSingleConfig (an
//          address), Msg_CDKeyResult, Msg_EmailDelete, Msg_EmailReward (a mail id), Msg_FBRequested,
//          Msg_HeadDownloaded, Msg_RequesteFB (a player or social id), Msg_Jump2Wheel (a link),
//          Msg_PaySuccess, Msg_PayFailed (a product id), Msg_ADTIntertitialAdClose, Msg_MopubVideoLoaded,
//          Msg_MopubVideoLoadFail, Msg_MopubVideoConsume, Msg_MopubStopDelayConsume (an ad unit or pool)
//   HomePageEnum:  Msg_HomeShowPage;  EmojiEnum:  Msg_SendEmoji, Msg_SendEmojiOpp
//   MicData:  PLAY_EFFECT, PLAY_LobbyBGM, PLAY_IngameBGM
//   VersionData:  Msg_CheckMultiLan
//   std::shared_ptr<const TextureDownloadUnit> (the unit object: the download queue holds one only once):
//          Msg_DownLoadHead
//   engine::Handle<engine::GameObject> (the animal):  Msg_HuntingAnimalDeath, Msg_HuntingAIHitAnimal
//   a record of its mode:  Msg_JoinRoom (the Wi-Fi room), Msg_ArShootArrow, Msg_QiqiuDie (AR shot and hit);
//          Msg_ArTip alone has two: an AR tip record from one sender, a std::string from the other
#define GAME_MESSAGE_NAMES(X) \
    X(PLAY_EFFECT) \
    X(PLAY_LobbyBGM) \
    X(OPEN_LobbyBGM) \
    X(PLAY_IngameBGM) \
    X(Msg_CoinUpdate) \
    X(Msg_CashUpdate) \
    X(Msg_NationUpdate) \
    X(Msg_NameUpdate) \
    X(CLOSE_MENU) \
    X(CLOSE_ONEVSONE) \
    X(CLOSE_SINGLE) \
    X(Msg_AcceptLicense) \
    X(EQUIP_CHANGE) \
    X(Msg_StarStateChange) \
    X(Msg_SpecialStateChange) \
    X(Msg_HomeResume) \
    X(Msg_CardFlyAway) \
    X(Msg_UploadLanguage) \
    X(Msg_UploadLevel) \
    X(Msg_UploadLevelComplete) \
    X(Msg_UploadeLose) \
    X(Msg_GetEnryInfo) \
    X(Msg_GetHuntingEnryInfo) \
    X(Msg_GetEnryInfoSuccess) \
    X(Msg_GetEnryInfoFail) \
    X(Msg_CheckOpenAni) \
    X(Msg_FirstArrive) \
    X(Msg_AllArrive) \
    X(Msg_CoinStartChange) \
    X(Msg_CashStartChange) \
    X(Msg_RewardAnimOver) \
    X(Msg_BoxArrive) \
    X(Msg_UpgradeBow) \
    X(Msg_UpgradeArrow) \
    X(Msg_UpgradeSight) \
    X(Msg_UpgradeEquip) \
    X(Msg_EquipOwnStateChange) \
    X(Msg_ShowDailyWindow) \
    X(Msg_ShowBottom) \
    X(Msg_HideBottom) \
    X(Msg_EnableBg) \
    X(Msg_InitDot) \
    X(Msg_HomeShowPage) \
    X(Msg_RewardStateChange) \
    X(Msg_EmailDelete) \
    X(Msg_EmailReward) \
    X(Msg_UpdateEquipDot) \
    X(Msg_UpdateInboxDot) \
    X(Msg_UpdateRankDot) \
    X(Msg_ClickEquipShopCell) \
    X(Msg_ClickCashShopCell) \
    X(Msg_ClickCoinShopCell) \
    X(Msg_ClickEntryCell) \
    X(Msg_PaySuccess) \
    X(Msg_PayFailed) \
    X(Msg_SkuGot) \
    X(Msg_LoadingUIExitOver) \
    X(Msg_LoadingUIDidEnter) \
    X(Msg_SingleGameLoadOver) \
    X(Msg_OnVertical) \
    X(Msg_HitPos) \
    X(Msg_Shoot) \
    X(Msg_StartCount) \
    X(Msg_StopCount) \
    X(Msg_Ready) \
    X(Msg_Retry) \
    X(Msg_Next) \
    X(Msg_ContinueGame) \
    X(Msg_SetToGameSate) \
    X(Msg_GameUIEnter) \
    X(Msg_ScreenBlink) \
    X(Msg_AimPos) \
    X(Msg_DisableAim) \
    X(Msg_InOpration) \
    X(Msg_CameraLookTarget) \
    X(Msg_CameraGoBack) \
    X(Msg_CameraStopLook) \
    X(Msg_CameraStopAndLook) \
    X(Msg_ShowWindAnim) \
    X(Msg_ShowScoreAnim) \
    X(Msg_WindAnimOver) \
    X(Msg_ShowTurnAnim) \
    X(Msg_TurnAnimOver) \
    X(Msg_ShowShootOffAnim) \
    X(Msg_ScoreChange) \
    X(Msg_SetChange) \
    X(Msg_ShowFinalRes) \
    X(Msg_EnableTargetMove) \
    X(Msg_ArrowNum) \
    X(Msg_HitNum) \
    X(Msg_BullNum) \
    X(Msg_TaskComplte) \
    X(Msg_EnablePasue) \
    X(Msg_RetryUI) \
    X(Msg_ChangeAim) \
    X(Msg_EnableQuikOpen) \
    X(Msg_EnableAimItem) \
    X(Msg_OpenBox) \
    X(Msg_RedCountChange) \
    X(Msg_ResetRank) \
    X(Msg_ResetRankLevel) \
    X(Msg_VideoOver) \
    X(Msg_VideoStateChange) \
    X(Msg_StartHeart) \
    X(Msg_StopHeart) \
    X(Msg_GetSignalIdFail) \
    X(Msg_BreakConnect) \
    X(Msg_ReLogin) \
    X(Msg_CheckMultiLan) \
    X(Msg_DownLoadHead) \
    X(Msg_CheckSingleConfig) \
    X(Msg_RequesteFB) \
    X(Msg_ChallengeCareer) \
    X(Msg_ChallengeCareerComplete) \
    X(Msg_RequestBoxInfo) \
    X(Msg_RequestBoxInfoComplete) \
    X(Msg_RequestStarInfo) \
    X(Msg_RequestStarInfoComplete) \
    X(Msg_RequestLevelInfo) \
    X(Msg_RequestLevelInfoComplete) \
    X(Msg_RequestInboxInfo) \
    X(Msg_RequestInboxInfoComplete) \
    X(Msg_RequestHotInfo) \
    X(Msg_RequestHotInfoComplete) \
    X(Msg_RequestHalloweenBoxInfo) \
    X(Msg_RequestHalloweenBoxInfoComplete) \
    X(Msg_RequestCashInfo) \
    X(Msg_RequestCashInfoComplete) \
    X(Msg_RequestCardInfo) \
    X(Msg_RequestCardInfoComplete) \
    X(Msg_RequestBonusInfo) \
    X(Msg_RequestBonusInfoComplete) \
    X(Msg_RequestAdLimitInfo) \
    X(Msg_RequestMurrelToken) \
    X(Msg_RequestMurrelTokenComplete) \
    X(Msg_RequestSingleReward) \
    X(Msg_RequestPvpReward) \
    X(Msg_StopRequestAdReward) \
    X(Msg_AdRewardClose) \
    X(Msg_UploadCountry) \
    X(Msg_RequestLadderInfo) \
    X(Msg_RequestLadderInfoComplete) \
    X(Msg_RequestRankInfo) \
    X(Msg_RequestRankInfoComplete) \
    X(Msg_RequestGlobalInfo) \
    X(Msg_RequestGlobalInfoComplete) \
    X(Msg_RequestNationalInfo) \
    X(Msg_RequestNationalInfoComplete) \
    X(Msg_HeadDownloaded) \
    X(Msg_FBRequested) \
    X(Msg_HeadFrameSelect) \
    X(Msg_HeadFrameChange) \
    X(Msg_RequestRandomInfo) \
    X(Msg_RequestRandomInfoComplete) \
    X(Msg_UploadPay) \
    X(Msg_UploadPayComplete) \
    X(Msg_RequestInterstitialConfig) \
    X(Msg_RequestDailyInfo) \
    X(Msg_UploadReadEmail) \
    X(Msg_SelectHead) \
    X(Msg_SendEmoji) \
    X(Msg_SendEmojiOpp) \
    X(Msg_EmojiPanelCLosed) \
    X(Msg_Jump2Wheel) \
    X(Msg_EquipSwitch) \
    X(Msg_ShowStep1) \
    X(Msg_ShowStep2) \
    X(Msg_ShowStep3) \
    X(Msg_ShowStep4) \
    X(Msg_ShowStep5) \
    X(Msg_GuideAgain) \
    X(Msg_ShowGuideOver) \
    X(Msg_OppoLoginResult) \
    X(Msg_OnGetOppoID) \
    X(Msg_LoginContinue) \
    X(Msg_AnnouncementClose) \
    X(Msg_RestoreClose) \
    X(Msg_LadderClose) \
    X(Msg_PopWheel) \
    X(Msg_JoinRoom) \
    X(Msg_QuitRoom) \
    X(Msg_UpdateRoomPlayer) \
    X(Msg_StartHeartBeat) \
    X(Msg_StopHeartBeat) \
    X(Msg_UploadWifiResult) \
    X(Msg_StartServer) \
    X(Msg_StopServer) \
    X(Msg_BeginRequestPlayerData) \
    X(Msg_PlayerDataGot) \
    X(Msg_ARStart) \
    X(Msg_QiqiuDie) \
    X(Msg_GameOver) \
    X(Msg_PlatformLoginResult) \
    X(Msg_CDKeyResult) \
    X(Msg_NoWechat) \
    X(Msg_MopubInit) \
    X(Msg_MopubVideoLoaded) \
    X(Msg_MopubVideoLoadFail) \
    X(Msg_MopubVideoConsume) \
    X(Msg_MopubStopDelayConsume) \
    X(Msg_MopubIntertitialLoaded) \
    X(Msg_MopubIntertitialLoadFail) \
    X(Msg_MopubIntertitialConsume) \
    X(Msg_ADTRewardedVideoAdShow) \
    X(Msg_ADTIntertitialAdShow) \
    X(Msg_ADTIntertitialAdClose) \
    X(Msg_WechatLogInFail) \
    X(Msg_WechatLogInSuccess) \
    X(Msg_WechatGetTokenFail) \
    X(Msg_WechatGetTokenSuccess) \
    X(Msg_WechatRefreshTokenFail) \
    X(Msg_WechatRefreshTokenSuccess) \
    X(Msg_WechatGetUserFail) \
    X(Msg_WechatGetUserSuccess) \
    X(Msg_ARReady) \
    X(Msg_ArShootArrow) \
    X(Msg_ArSyncServer) \
    X(Msg_ArScan) \
    X(Msg_ArBuild) \
    X(Msg_ArReceiveMap) \
    X(Msg_ArCountStart) \
    X(Msg_ArSyncCountStart) \
    X(Msg_ArDie) \
    X(Msg_ArTip) \
    X(Msg_ArUserDisConnect) \
    X(Msg_ARSyncMapComplete) \
    X(Msg_AppleLogInFail) \
    X(Msg_AppleLogInSuccess) \
    X(Msg_ReturnGiftWindowClose) \
    X(Msg_StartInitSDKEvent) \
    X(Msg_DownMultiLanSuccess) \
    X(Msg_MysteryRewardRequstBuy) \
    X(Msg_MysteryRewardRefresh) \
    X(Msg_MysteryDotRefresh) \
    X(Msg_OpenBoxRefreshState) \
    X(Msg_TouchEquipShowTips) \
    X(Msg_CloseEquipShowTips) \
    X(Msg_GotoHuntingChoose) \
    X(Msg_GotoPvpChoose) \
    X(Msg_HuntingStopArrow) \
    X(Msg_HuntingAnimalEscape) \
    X(Msg_HuntingAnimalDeath) \
    X(Msg_HuntingAddMyScore) \
    X(Msg_HuntingAddAIScore) \
    X(Msg_HuntingAnimalATK) \
    X(Msg_HuntingIsPlayerOrAI) \
    X(Msg_HuntingAIReady) \
    X(Msg_HuntingAIHitAnimal) \
    X(Msg_HuntingGameOver) \
    X(Msg_HuntingCheckFrightened) \
    X(Msg_RefreshChooseUI) \
    X(Msg_RequsetPlayAds) \
    X(Msg_PlayAdsLoadOver) \
    X(Msg_HomeCloseWheelWindow) \
    X(Msg_GetAdCoinConfig) \
    X(Msg_GetAsymmetricMatchInfo)

namespace MessageDefine {

namespace detail {
// Every name's characters, one after another in one object, so the address of a constant tells which one
// it is without reading it.
struct Names {
#define GAME_MESSAGE_FIELD(name) char name[sizeof(#name)];
    GAME_MESSAGE_NAMES(GAME_MESSAGE_FIELD)
#undef GAME_MESSAGE_FIELD
};
#define GAME_MESSAGE_TEXT(name) #name,
inline constexpr Names kNames = {GAME_MESSAGE_NAMES(GAME_MESSAGE_TEXT)};
#undef GAME_MESSAGE_TEXT

inline constexpr uint16_t kNotAName = UINT16_MAX;
// For each character of kNames: the position in All of the name that starts there, or kNotAName.
inline constexpr auto kIndexAt = [] {
    std::array<uint16_t, sizeof(Names)> at{};
    for (uint16_t& index : at) index = kNotAName;
    uint16_t next = 0;
#define GAME_MESSAGE_INDEX(name) at[offsetof(Names, name)] = next++;
    GAME_MESSAGE_NAMES(GAME_MESSAGE_INDEX)
#undef GAME_MESSAGE_INDEX
    return at;
}();
}  // namespace detail

#define GAME_MESSAGE_CONSTANT(name) inline constexpr const char(&name)[sizeof(#name)] = detail::kNames.name;
GAME_MESSAGE_NAMES(GAME_MESSAGE_CONSTANT)
#undef GAME_MESSAGE_CONSTANT

// Every name, in declaration order.
#define GAME_MESSAGE_ENTRY(name) std::string_view(#name),
inline constexpr std::array All = {GAME_MESSAGE_NAMES(GAME_MESSAGE_ENTRY)};
#undef GAME_MESSAGE_ENTRY

inline constexpr size_t kNotAConstant = SIZE_MAX;

// The position in All of the constant `id` points at; kNotAConstant for any other pointer, also one to a
// copy of a name. A comparison and a table read.
inline size_t IndexOf(const char* id) {
    const uintptr_t offset = reinterpret_cast<uintptr_t>(id) - reinterpret_cast<uintptr_t>(&detail::kNames);
    if (offset >= sizeof(detail::Names)) return kNotAConstant;
    const uint16_t index = detail::kIndexAt[offset];
    return index == detail::kNotAName ? kNotAConstant : index;
}

}  // namespace MessageDefine

}  // namespace game
