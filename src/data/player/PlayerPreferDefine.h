#pragma once

namespace game {

// Keys of the stored settings shared by several parts.
class PlayerPreferDefine {
public:
    static constexpr const char* FirstInstall = "firstinstall";
    static constexpr const char* UserLogin = "";
    static constexpr const char* Version = "version";
    static constexpr const char* NewLevel = "newlevel";
    static constexpr const char* NewSuperLevel = "newsuperlevel";
    static constexpr const char* Coin = "coin";  // legacy 32-bit balances, still read
    static constexpr const char* Cash = "cash";
    static constexpr const char* NewCoin = "new_coin";  // 64-bit balances as decimal text
    static constexpr const char* NewCash = "new_cash";
    static constexpr const char* Nation = "nation";
    static constexpr const char* EquipBow = "EquipBow";
    static constexpr const char* EquipArrow = "EquipArrow";
    static constexpr const char* EquipSight = "EquipSight";
    static constexpr const char* CompleteGuide = "CompleteGuide";
    // 1 once the login reply sent the attribution milestone: coins spent, cash spent, social account bound.
    static constexpr const char* DailyCoin = "DailyCoin";
    static constexpr const char* DailyCash = "DailyCash";
    static constexpr const char* BindFB = "bindFB";
    static constexpr const char* TodayCoin = "TodayCoin";
    static constexpr const char* TodayCash = "TodayCash";
    // "start" + user id: 1 once that player has logged in on this device.
    static constexpr const char* Start = "start";
    // Uploaded match results since the last tenth, and 1 once ten were counted on this device.
    static constexpr const char* TotalPvp = "totalPvp";
    static constexpr const char* TotalPvpCounted = "totalPvpCounted";
    // 1 once the player has tapped a rating control on this device: no rating prompt comes again.
    static constexpr const char* Rate = "rate";
    // 1 once the first online duel ended on the result screen.
    static constexpr const char* FinishFirstMatch = "finishFirstMatch";
};

}  // namespace game
