#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace game {

// Every window of the game, by the value the window manager and the "UIPath" table use.
#define GAME_WINDOW_NAMES(X) \
    X(None, 0) \
    X(AR, 1) \
    X(About, 2) \
    X(AddCurrency, 3) \
    X(AllBonus, 4) \
    X(Announcement, 5) \
    X(ArSelect, 6) \
    X(AsymmetryMatch, 7) \
    X(Asymmetry, 8) \
    X(Bg, 9) \
    X(BuyAim, 10) \
    X(CDKey, 11) \
    X(CashNotEnough, 12) \
    X(ChallengeGame, 13) \
    X(ChallengeOver, 14) \
    X(ChallengeRecord, 15) \
    X(ChangeNationSure, 16) \
    X(Contact, 17) \
    X(Credits, 18) \
    X(DailyVideo, 19) \
    X(DeeplinkReward, 20) \
    X(DownloadWait, 21) \
    X(Email, 22) \
    X(Emoji, 23) \
    X(Extend, 24) \
    X(FinalRes, 25) \
    X(Flag, 26) \
    X(FloatCash, 27) \
    X(FlyBox, 28) \
    X(GeneralGift, 29) \
    X(GetItem, 30) \
    X(GetReward, 31) \
    X(GotoCashShop, 32) \
    X(GotoCoinShop, 33) \
    X(Guide, 34) \
    X(HalloweenGift, 35) \
    X(HalloweenPackInfo, 36) \
    X(Health, 37) \
    X(HomeSearch, 38) \
    X(Home, 39) \
    X(HuntingGame, 40) \
    X(LadderCheckOut, 41) \
    X(LadderPack, 42) \
    X(Language, 43) \
    X(LevelInfo, 44) \
    X(License, 45) \
    X(Loading, 46) \
    X(Login, 47) \
    X(LoseGift, 48) \
    X(LuckyWheel, 49) \
    X(Map, 50) \
    X(Match, 51) \
    X(MultiAr, 52) \
    X(MysteryShop, 53) \
    X(MysteryTipsDoubleButton, 54) \
    X(OneVsOneGame, 55) \
    X(OpenBatchBox, 56) \
    X(OpenBox, 57) \
    X(PackInfo, 58) \
    X(Profile, 59) \
    X(PurchaseRestore, 60) \
    X(QuickOpen, 61) \
    X(RandomGift, 62) \
    X(Rate, 63) \
    X(ResetSure, 64) \
    X(ReturnGift, 65) \
    X(RewardCash, 66) \
    X(SelectHead, 67) \
    X(SelectService, 68) \
    X(Setting, 69) \
    X(SingleEmail, 70) \
    X(SingleGame, 71) \
    X(SingleLose, 72) \
    X(SingleMoreArrow, 73) \
    X(SingleWinMoreArrow, 74) \
    X(SingleWin, 75) \
    X(SlotsInfo, 76) \
    X(SpecialGift, 77) \
    X(SpecialThanks, 78) \
    X(SuperWheel, 79) \
    X(TipsDoubleButton, 80) \
    X(TipsSingleButton, 81) \
    X(TipsSingleUnlock, 82) \
    X(Top, 83) \
    X(UpgradeArrow, 84) \
    X(UpgradeBow, 85) \
    X(UpgradeSight, 86) \
    X(VideoTask, 87) \
    X(Waiting, 88) \
    X(Warning, 89) \
    X(WifiGame, 90) \
    X(WifiOver, 91) \
    X(TipsEquipDsc, 92)

enum class UIWindowName {
#define GAME_WINDOW_ENUM(name, value) name = value,
    GAME_WINDOW_NAMES(GAME_WINDOW_ENUM)
#undef GAME_WINDOW_ENUM
};

inline constexpr int kUIWindowNameCount = 93;

// The member name ("Login"); an out-of-range value gives its number.
std::string ToString(UIWindowName name);
// Exact, case-sensitive match of a member name.
std::optional<UIWindowName> ParseUIWindowName(std::string_view text);

// Where a window is attached; the order of the layer roots under the UI root decides what draws in front.
enum class UIWindowLayer { Hide = 0, Normal = 1, Fix = 2, Pop = 3, Top = 4 };

// How long a closed window stays parked before it is destroyed.
enum class CacheImportance { Short = 0, Normal = 1, Mid = 2, Long = 3, VeryLong = 4, Custom = 5 };

struct UIConst {
    static constexpr int DesignWidth = 1080;
    static constexpr int DesignHeight = 1920;
};

}  // namespace game
