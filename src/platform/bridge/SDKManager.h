#pragma once

#include <optional>
#include <string>

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "src/platform/social/SocialGraph.h"

namespace game {

// The one door to the phone's native layer. Calls go out by static method name (NativeLayer); the native
// layer answers later by calling a bound operation of this component, by name with one text, on the
// persistent object "sdkmanager", so that name is part of the interface. Answers that depend on the
// platform tell Android and iOS apart; any other platform (this desktop) takes the fallback answers. Ids that
// later name files or resources are checked where they enter ([A-Za-z0-9_-], at most 64) and a bad one is
// refused with a log line. Main thread.
class SDKManager : public engine::Component {
public:
    static constexpr const char* kObjectName = "sdkmanager";

    // Process-wide bridge state; back to these values by the game reset.
    static inline int PvpWinNum = 0;              // duel reward-box results since the last rating prompt
    static inline std::string videoPos = "coin";  // placement tag of the rewarded video on offer
    static inline bool purchasing = false;        // a store purchase is in flight
    static inline bool isPlayingVideo = false;
    static inline bool canEnterChallenge = true;  // a deep-linked challenge may start now
    static inline int buyItemId = 0;              // item id of the purchase in flight
    static inline std::string oneSignalinfo;      // reward key of an opened push notification
    static inline bool reLogin = false;           // a relogin was asked for; the login window clears it

    SDKManager();

    // The duel result's rating prompt. A result that shows a reward box counts one (CountPvpBoxResult);
    // after its enter animation the result asks TryOpenRatePrompt: never for a hunt, and otherwise only once
    // more than four results came, the player never tapped a rating control ("rate" 0) and the server allows
    // it (UserData::rate). Then the count restarts, `Rate` opens, and the answer is true so the result skips
    // its own offers.
    static constexpr int kRatePromptResults = 5;
    static void CountPvpBoxResult() { ++PvpWinNum; }
    static bool TryOpenRatePrompt(bool hunting);

    // The bridge component, made on first use on its own persistent object.
    static SDKManager* GetInstance();

    // Server base address ending in "/": the native answer in a release build on Android, the iOS bridge's
    // in a release build on iOS, else the developer server picker's address without a native call.
    static std::string GetIp();
    // The country of the address lookup ("US" when it is empty); without one, by platform: the native
    // answer on Android and the desktop (whose layer answers the locale's region), the iOS bridge's on iOS;
    // "US" where none answers.
    static std::string GetCountry();
    static std::string GetBroadcastIp();  // ","-separated IPv4 broadcast addresses; empty off Android
    static void Comment();                // the store's rating page
    static void ShareNormal(const std::string& url, const std::string& title, const std::string& desc);
    // The social network's link-share dialog.
    static void Share(const std::string& url, const std::string& title, const std::string& desc,
                      SocialGraph::ShareCallback callback);
    static void ResetDeeplinkRaceId();
    // The challenge id and the sharer's user id of the deep link that opened the app; empty without one
    // or when the id is unfit to name files.
    static std::string GetDeeplinkRaceId();
    static std::string GetDeeplinkUserId();
    static void LoginOppo();
    static void GetOppoId();
    static void LoginKesTa();
    // KESTA channel only; elsewhere nothing (UseCDKey, CallPhone and the WeChat and e-mail entries) or
    // true without a call (SwitchState, IsAdOpen).
    static void UseCDKey(const std::string& key);
    static bool SwitchState(const std::string& key);
    static bool IsAdOpen();
    // Rewarded videos, through the ad centre: a ready video while the server's daily allowance is unknown or
    // not used up (asking may consume a pool whose ad is gone), and showing it. The outcome arrives only on
    // the bus: "Msg_VideoOver" (true: rewarded) once per closed video, and "Msg_VideoStateChange". The
    // placement argument ("Rewarded-01") is not used.
    static bool IsRewardADAvailable(const std::string& adLocation);
    static void ShowRewardVideo(const std::string& adLocation);
    // The support contacts (settings of the caller): the dialler with the number, the WeChat account name to
    // the clipboard, WeChat itself, a mail to the address.
    static void CallPhone(const std::string& number);
    static void CopyWechat(const std::string& account);
    static void GotoWechat();
    static void GotoEmail(const std::string& address);
    // The prices of the store account (Android; elsewhere empty, and "USD" for the currency).
    static std::string GetSkuPrice(const std::string& sku);
    static std::string GetAmountMicrosPrice(const std::string& sku);
    static std::string GetCurrencyCode();
    static void RestoreProduct(const std::string& identifier);
    // Starts a store purchase: journals the start, then the channel's native "pay". Dropped while one is in
    // flight. Where no store answers (neither Android nor a native layer that answers as a store, such as
    // the desktop's stand-in; or the AppStore channel) it is refused at once with "Msg_PayFailed"; a native
    // call that fails ends it with a fail journal entry and "Msg_PayFailed", so nothing stays blocked.
    // amount is in hundredths of the currency unit; consumable 1 or 0.
    static void Buy(const std::string& identifier, const std::string& proName, const std::string& proDesc,
                    int amount, int itemId, int consumable);
    // Purchase analytics after the server accepted the purchase: the cash pack PurchaseDataCache::curPayId,
    // or a special offer of price p (US dollars). Both keep the device's cumulative spend in the settings.
    static void CountPayEvent();
    static void CountPaySpecial(const std::string& identifier, float p);
    static void Exit();
    static std::string GetSignal_Android();
    static int CheckInstallPermisiion();
    static void OpenInstallPermisiion();
    // Installing a downloaded package is refused: it would run code nothing has checked. Logs and opens
    // the store page instead.
    static void DownloadAPK(const std::string& apkUrl, const std::string& fileName);

    // The window on screen, by its name; the native layer of this build keeps no screen analytics.
    static void SetScreen(const std::string& screenName);
    // The time-zone text of the last address lookup, or "null" before one.
    static std::string GetTimeZoneOffset();
    static std::string GetDeviceId();
    // Asks the push SDK for this device's ids; the answer is stored on the player record.
    static void GetSignalId();
    // Clears the notifications shown by the system (Android).
    static void CloseSignalNotification();
    // After 4 s of game time, hands the attribution SDK's own device id to it as the push token.
    static void SendAdjustPushToken();
    // The culture whose prices are written in that ISO currency, else "zh"; the overload without a code
    // asks the store account's currency.
    static const engine::Culture& GetUserCulture(const std::string& code);
    static const engine::Culture& GetUserCulture();
    // China, Hong Kong or Macao by country, or a Chinese system language.
    static bool IsUseTPEFlag();
    // "game_flag/" + nation; "TPE" gives "game_flag/TW" unless IsUseTPEFlag(). A nation that is not two or
    // three capital letters A to Z is logged and shown as kUnknownFlagNation.
    static constexpr const char* kUnknownFlagNation = "AC";
    static std::string GetTWFlagName(const std::string& nation);
    // The sprite at GetTWFlagName(nation); none when the sprite table lacks it.
    static std::optional<std::string> GetTWFlagSprite(const std::string& nation);
    static bool CanEnterChallenge() { return canEnterChallenge; }
    static void SetChallengeEnable(bool b);  // also clears the pending deep-link race id
    // Puts the clock on the bridge object (once) and starts its tick.
    static void BindTimeManager();
    // The clock's quit bookkeeping, once a clock is bound.
    static void QuitCase();
    static void Quit();
    // False with the one-button notice "ar_donot_support" where sign-in by app id is not supported.
    static bool CheckSupportAppIDLogin();

    void OnDestroy() override;

    // Rewarded-video callbacks, called by the ad centre and bound by name for the native layer; `tag` is the
    // ad unit id and is not read.
    void OnVideoShow(const std::string& tag);
    void OnVideoHide(const std::string& tag);
    void OnVideoFailToShow(const std::string& tag);
    void OnVideoAvailable(const std::string& tag);
    void OnFailedToFetch(const std::string& tag);
    void OnComplete(const std::string& tag);
    void OnIncomplete(const std::string& tag);
    void OnNetWorkShow(const std::string& network);

private:
    void OnGetOppoToken(const std::string& text);
    void OnGetOppoId(const std::string& text);
    void OppoLoginResult(const std::string& text);
    void OnGetKestaToken(const std::string& text);
    void OnGetKestaId(const std::string& text);
    void OnGetKestaName(const std::string& text);
    void KestaLoginResult(const std::string& text);
    void OnAppleEmail(const std::string& text);
    void OnAppleLoginResult(const std::string& text);
    void OnGetSignalId(const std::string& text);
    void OnGetSignalToken(const std::string& text);
    void OneSignalOpened(const std::string& text);
    void NoWechat(const std::string& text);
    void OnCDKeyResult(const std::string& text);
    void OnPaySuccessSign(const std::string& text);
    void OnPaySuccessOrder(const std::string& text);
    void OnPaySuccessJson(const std::string& text);
    void OnPaySuccess(const std::string& sku);
    void OnPayFailed(const std::string& sku);
    void OnPayCancel(const std::string& sku);
    void ProductList(const std::string& text);
};

}  // namespace game
