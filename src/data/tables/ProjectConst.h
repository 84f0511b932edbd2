#pragma once

#include "engine/EngineFwd.h"

namespace game {

// The run-time values of ProjectConst at their first state, which the game reset puts back.
struct ProjectRuntime {
    bool IsDebug = false;
    bool IsARNewVersion = false;
    float MaxDefend = 155;
    float MaxControl = 330;
    float MaxPullSpeed = 290;
    float MaxAimSpeed = 150;
    float MaxZoom = 110;
    float MaxBowAtkAddNum = 100;
    float MaxBowRange = 100;
    float MaxArrowAtk = 100;
    float MaxArrowSpeed = 100;
};

// Game-wide constants. The stat-bar maxima and `IsDebug` are run-time values: `IsDebug` comes from the
// project settings when GameData is made, the maxima from the global table after each login.
class ProjectConst {
public:
    static constexpr const char* PackageName_Android = "varnholt.verararo.free.game.android";
    static constexpr const char* PackageName_IOS = "varnholt.verararo.free.game.ios";
    static constexpr int multi_version = 19;

    static constexpr bool IsTest = false;
    static constexpr bool AutoRun = false;
    static constexpr bool BugTargetTest = false;
    static constexpr bool CompaTest = false;
    static constexpr bool UpLoadErr = false;
    static constexpr bool QuickUnlockLevel = false;
    static constexpr bool IsMurrel = false;

    static constexpr int DesignWidth = 1080;
    static constexpr int DesignHeight = 1920;
    static constexpr int NetRetryLimite = 2;
    static constexpr int MaxLevels = 240;
    static constexpr int ResetCost = 100;
    static constexpr int FirstRateLevel = 10;
    static constexpr int RateDiff = 3;
    static constexpr int PvpRateDiff = 5;
    static constexpr const char* PingIP = "1.1.1.1";  // reachability target
    static constexpr const char* DBMd5 = "3f2b9c1e7a4d5f60b8e2c9d1a7f4e3b2";
    static constexpr int LanguageConfigVersion = 1;
    static constexpr int GeneralBoxFrame = 0;
    static constexpr int FestivalBoxFrame = 1;

    static constexpr int TotalBow = 32;
    static constexpr int TotalArrow = 23;
    static constexpr int TotalSight = 23;

    static constexpr float MinDefend = 0.0f;
    static constexpr float MinControl = 0.0f;
    static constexpr float MinPullSpeed = 0.0f;
    static constexpr float MinAimSpeed = 0.0f;
    static constexpr float MinZoom = 0.0f;

    static constexpr int NormalReclaim = 10;
    static constexpr int RareReclaim = 100;
    static constexpr int EpicReclaim = 2000;
    static constexpr float FastUnlockFactor = 600.0f;  // seconds of remaining box time per cash

    static constexpr const char* FestivalString = "Christmas";
    static constexpr const char* NormalString = "value";

    // The store products of the equipment tabs. The word does not follow the quality's name: quality 3
    // (Epic) sells under the ".legendary" product (the Legend* constants), quality 4 (Legend) under the ".epic"
    // one (the Epic* constants).
    static constexpr const char* EpicBow = "varnholt.verararo.free.game.android.bow.epic.1999";
    static constexpr const char* EpicArrow = "varnholt.verararo.free.game.android.arrow.epic.999";
    static constexpr const char* EpicSight = "varnholt.verararo.free.game.android.sight.epic.999";
    static constexpr const char* LegendBow = "varnholt.verararo.free.game.android.bow.legendary.999";
    static constexpr const char* LegendArrow = "varnholt.verararo.free.game.android.arrow.legendary.499";
    static constexpr const char* LegendSight = "varnholt.verararo.free.game.android.sight.legendary.499";
    static constexpr int RarePrice = 50;

    // Run-time values, named one by one for their readers.
    static inline ProjectRuntime runtime;
    static inline bool& IsDebug = runtime.IsDebug;
    static inline bool& IsARNewVersion = runtime.IsARNewVersion;
    static inline float& MaxDefend = runtime.MaxDefend;
    static inline float& MaxControl = runtime.MaxControl;
    static inline float& MaxPullSpeed = runtime.MaxPullSpeed;
    static inline float& MaxAimSpeed = runtime.MaxAimSpeed;
    static inline float& MaxZoom = runtime.MaxZoom;
    static inline float& MaxBowAtkAddNum = runtime.MaxBowAtkAddNum;
    static inline float& MaxBowRange = runtime.MaxBowRange;
    static inline float& MaxArrowAtk = runtime.MaxArrowAtk;
    static inline float& MaxArrowSpeed = runtime.MaxArrowSpeed;

    // The culture tables are read and server numbers written in (fixed to "zh" at start-up).
    static const engine::Culture& GetCulture();
    // The device's culture, for numbers shown on screen.
    static const engine::Culture& GetCurrentCulture();

    // The first state of the run-time values (registered with the game reset by GameData).
    static void ResetRuntimeValues();
};

}  // namespace game
