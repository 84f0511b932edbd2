#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include "server/PlayerStore.h"
#include "server/ServerData.h"

namespace server {

// The largest id a row of the server's tables may carry (a 32-bit signed id, as the game reads them).
inline constexpr int64_t kMaxId = 2147483647;

// The result codes the game knows (its error table) and the one that ends its session.
namespace result {
inline constexpr const char* kOk = "200";
inline constexpr const char* kAlreadyClaimed = "1";
inline constexpr const char* kNotEnoughCash = "2";
inline constexpr const char* kChestNotReady = "3";
inline constexpr const char* kNotEnoughCoins = "4";
inline constexpr const char* kNoSuchEquipment = "6";
inline constexpr const char* kCannotUnlock = "7";
inline constexpr const char* kCannotUpgrade = "8";
inline constexpr const char* kBadUpload = "9";  // a body or field the server cannot take
inline constexpr const char* kCannotClaim = "10";
inline constexpr const char* kDuplicateOrder = "13";
inline constexpr const char* kVerificationFailed = "14";
inline constexpr const char* kCannotClaimChest = "16";
inline constexpr const char* kLoginGone = "20";  // the game drops its session and offers to reconnect
}  // namespace result

// The deepest nesting of objects and arrays the server reads from outside JSON. Writing a value out again
// (nlohmann::json::dump) recurses once per level, so deeper texts are refused before they are parsed.
inline constexpr int kMaxJsonDepth = 64;

// True when the JSON text nests objects and arrays at most `limit` deep, brackets inside strings aside. A
// single pass that keeps no stack, so any text can be measured.
bool NestsWithin(std::string_view text, int limit);

// Outside JSON text parsed, or a discarded value when it does not read or nests deeper than kMaxJsonDepth.
nlohmann::json ParseOutsideJson(std::string_view text);

// A request the server refuses: the result code for the game and, for the server's log, why.
class Refusal : public std::runtime_error {
public:
    Refusal(std::string code, const std::string& why) : std::runtime_error(why), code_(std::move(code)) {}
    const std::string& Code() const { return code_; }

private:
    std::string code_;
};

enum class Currency { Coin, Cash };

// How the server was started, as far as answers depend on it.
struct ServiceOptions {
    // Store receipts cannot be checked here; only with this flag does the server take the desktop store's
    // simulated receipts (and never real ones).
    bool acceptTestPurchases = false;
    // The player group of this server: true, every player's login reply sends him to the asymmetric arenas,
    // whose results settle through "asymmetric/settle".
    bool asymmetric = false;
    // Where the random source starts (prizes, rolls, connection ids); none: afresh every start. A test that
    // compares runs fixes it.
    std::optional<uint32_t> seed = std::nullopt;
};

// One request being answered: its path and decoded body, the checked player, and the store, rules, clock
// and random source it is answered with. Field readers refuse a missing or malformed field with
// result::kBadUpload, so a handler reads what it needs and never sees a bad value. Lives for one request
// on the request's thread, inside that request's transaction.
class GameCall {
public:
    GameCall(std::string path, const nlohmann::json& body, PlayerStore& store, const ServerData& data,
             const ServiceOptions& options, int64_t now, std::mt19937& random);

    const std::string& Path() const { return path_; }
    const nlohmann::json& Body() const { return body_; }

    // A text field; the game sends an empty value as "null", which counts as missing here.
    std::string Text(const char* key) const;
    std::string OptionalText(const char* key, const std::string& fallback = "") const;
    // A whole number sent as decimal text (or as a JSON number) within [min, max].
    int64_t Int(const char* key, int64_t min, int64_t max) const;
    std::optional<int64_t> OptionalInt(const char* key, int64_t min, int64_t max) const;
    // "True"/"False" in either letter case.
    bool Flag(const char* key) const;
    // A field holding a JSON object (embedded by the game unchanged).
    const nlohmann::json& Object(const char* key) const;
    // A list of whole numbers.
    std::vector<int64_t> IntList(const char* key, int64_t min, int64_t max) const;
    // Ids joined by "," ("1,2,3"); an absent or empty list has none.
    std::vector<int64_t> IdList(const char* key) const;

    bool HasPlayer() const { return player_.has_value(); }
    Player& Me();
    void SetPlayer(Player player) { player_ = std::move(player); }
    // The player as the store holds it: the save at the request's end writes only what changed since.
    void LoadPlayer(Player stored) {
        stored_ = stored;
        player_ = std::move(stored);
    }
    const std::optional<Player>& Stored() const { return stored_; }

    // Spends the request's one-use verification code ("code"), or refuses with kVerificationFailed.
    void SpendCode();

    // Takes `amount` from the balance, or refuses with kNotEnoughCoins or kNotEnoughCash.
    void Pay(Currency currency, int64_t amount);
    // {"current_coin", "current_cash"}: the balances after the request, as every paying reply carries them.
    nlohmann::json Balances();

    // Counts one rewarded video toward today's allowance, or refuses with kCannotClaim when none is left.
    void CountVideo();
    int64_t VideosLeftToday();

    int64_t Now() const { return now_; }
    int64_t Today() const { return now_ / 86400; }  // days since 1970 in UTC
    PlayerStore& Store() { return store_; }
    const ServerData& Data() const { return data_; }
    const ServiceOptions& Options() const { return options_; }
    std::mt19937& Random() { return random_; }
    // A uniform whole number in [low, high].
    int64_t Roll(int64_t low, int64_t high);

    [[noreturn]] void Refuse(const char* code, const std::string& why) const;

private:
    const nlohmann::json* Member(const char* key) const;

    std::string path_;
    const nlohmann::json& body_;
    PlayerStore& store_;
    const ServerData& data_;
    const ServiceOptions& options_;
    int64_t now_;
    std::mt19937& random_;
    std::optional<Player> player_;
    std::optional<Player> stored_;
};

}  // namespace server
