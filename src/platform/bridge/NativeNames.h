#pragma once

// Names of the native side's static methods and of the callbacks it sends to the bridge object. They are
// the interface between the game and the native layer, so both sides spell them from here.
namespace game::native {

// Static methods that answer a text at once.
inline constexpr char kGetIp[] = "GetIp";                    // server base address, ends in "/"
inline constexpr char kGetCountry[] = "getCountry";          // ISO country code
inline constexpr char kGetBroadcastIp[] = "GetBroadcastIp";  // IPv4 broadcast addresses, ","-separated
inline constexpr char kGetDeeplinkRaceData[] = "GetDeeplinkRaceData";
inline constexpr char kGetDeeplinkUserId[] = "GetDeeplinkUserId";
inline constexpr char kSwitchState[] = "SwitchState";                    // key -> "1" on, else off
inline constexpr char kIsAdOpen[] = "IsAdOpen";                          // "1" when video offers are shown
inline constexpr char kGetSkuPrice[] = "GetSkuPrice";                    // sku -> localized price
inline constexpr char kGetAmountMicrosPrice[] = "GetAmountMicrosPrice";  // sku -> millionths of the unit
inline constexpr char kGetCurrencyCode[] = "GetCurrencyCode";
inline constexpr char kGetSignalToken[] = "GetSignalToken";
inline constexpr char kCheckInstallPermission[] = "checkInstallPermission";  // "1" when granted
// Device facts the engine reads on a phone; the desktop answers them through the same door.
inline constexpr char kGetDeviceUniqueIdentifier[] = "GetDeviceUniqueIdentifier";
inline constexpr char kGetSystemLanguage[] = "GetSystemLanguage";
inline constexpr char kGetOperatingSystem[] = "GetOperatingSystem";
inline constexpr char kGetIdfa[] = "GetIdfa";  // iOS advertising identifier; empty until known

// Static methods without a result (answer: empty text); some are answered later by callbacks.
inline constexpr char kCommentApp[] = "commentApp";
inline constexpr char kShare[] = "Share";  // url, title, desc
inline constexpr char kResetDeeplinkRaceData[] = "ResetDeeplinkRaceData";
inline constexpr char kLoginOppo[] = "loginOppo";
inline constexpr char kGetOppoId[] = "getOppoId";
inline constexpr char kLoginKesTa[] = "LoginKesTa";
inline constexpr char kUseCDKey[] = "UseCDKey";    // key
inline constexpr char kCallPhone[] = "CallPhone";  // number
inline constexpr char kCopyWechatString[] = "CopyWechatString";  // account
inline constexpr char kGotoWechat[] = "GotoWechat";
inline constexpr char kGotoEmail[] = "GotoEmail";  // address
inline constexpr char kCloseNotification[] = "CloseNotification";
inline constexpr char kPay[] = "pay";            // see PayRequest for the argument forms
inline constexpr char kRestore[] = "Restore";    // sku
inline constexpr char kLogError[] = "logError";  // message
inline constexpr char kOpenQuitAlert[] = "openQuitAlert";
inline constexpr char kOpenInstallPermission[] = "openInstallPermission";
inline constexpr char kDownloadBySelf[] = "downloadBySelf";  // apkUrl, fileName
inline constexpr char kVibrate[] = "Vibrate";                // one short buzz of the device

// Callbacks on the bridge object, one text each.
inline constexpr char kProductList[] = "ProductList";  // sku TAB localized price TAB currency
inline constexpr char kOnPaySuccessSign[] = "OnPaySuccessSign";
inline constexpr char kOnPaySuccessOrder[] = "OnPaySuccessOrder";
inline constexpr char kOnPaySuccessJson[] = "OnPaySuccessJson";
inline constexpr char kOnPaySuccess[] = "OnPaySuccess";  // sku
inline constexpr char kOnPayFailed[] = "OnPayFailed";    // sku
inline constexpr char kOnPayCancel[] = "OnPayCancel";    // sku
inline constexpr char kPaySuccessLog[] = "PaySuccessLog";
inline constexpr char kConsumeFailLog[] = "ConsumeFailLog";
inline constexpr char kOnGetOppoToken[] = "OnGetOppoToken";
inline constexpr char kOnGetOppoId[] = "OnGetOppoId";          // id or "false"
inline constexpr char kOppoLoginResult[] = "OppoLoginResult";  // "true" or anything else
inline constexpr char kOnGetKestaToken[] = "OnGetKestaToken";
inline constexpr char kOnGetKestaId[] = "OnGetKestaId";
inline constexpr char kOnGetKestaName[] = "OnGetKestaName";
inline constexpr char kKestaLoginResult[] = "KestaLoginResult";  // "true", "false" or "switch"
inline constexpr char kOnAppleEmail[] = "OnAppleEmail";
inline constexpr char kOnAppleLoginResult[] = "OnAppleLoginResult";  // id or "false"
inline constexpr char kOnGetSignalId[] = "OnGetSignalId";
inline constexpr char kOnGetSignalToken[] = "OnGetSignalToken";  // token or "false"
inline constexpr char kOneSignalOpened[] = "OneSignalOpened";    // {"reward_key": text}
inline constexpr char kNoWechat[] = "NoWechat";
inline constexpr char kOnCDKeyResult[] = "OnCDKeyResult";  // result or "false"
inline constexpr char kOnNetWorkShow[] = "OnNetWorkShow";
inline constexpr char kOnVideoShow[] = "OnVideoShow";
inline constexpr char kOnVideoHide[] = "OnVideoHide";
inline constexpr char kOnVideoFailToShow[] = "OnVideoFailToShow";
inline constexpr char kOnVideoAvailable[] = "OnVideoAvailable";
inline constexpr char kOnFailedToFetch[] = "OnFailedToFetch";
inline constexpr char kOnComplete[] = "OnComplete";
inline constexpr char kOnIncomplete[] = "OnIncomplete";

}  // namespace game::native
