#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace server {

// The server's own settings (resources/server/server.json).
struct ServerSettings {
    std::string host;
    int port = 0;
    std::string database;              // file name in the game's data folder
    size_t maxRequestBytes = 0;        // the whole HTTP body as it arrives
    size_t maxBodyBytes = 0;           // the decoded JSON body
    int readTimeoutMs = 0;             // a request that does not arrive whole in this time is dropped
    int headTimeoutMs = 0;             // and one that has not sent its head in this shorter time
    size_t maxConnectionsPerPeer = 0;  // of the listener's slots, what one address may hold
    int64_t codeLifetimeSeconds = 0;
    int64_t loginGraceSeconds = 0;  // how long after a login the connection id before it is still taken
};

struct CategoryInfo {
    int id = 0;
    int quality = 0;
    int maxLevel = 0;
    int price = 0;  // coins for normal equipment, cash above (what the shop shows)
};

struct LevelCost {
    int expToNext = 0;
    int coinToNext = 0;
};

struct CoinPack {
    int id = 0;
    int cashPrice = 0;
    int64_t coins = 0;
};

struct CashPackInfo {
    int id = 0;
    std::string androidId;
    std::string iosId;
    int64_t cash = 0;
};

struct StarBox {
    int id = 0;
    int star = 0;
    int quality = 0;
};

// Everything the server answers from: its settings, the starting record, the economy's rules and the fixed
// replies under resources/server/ (tools/gen_server.py), and the game's own equipment, shop and star-box
// tables under resources/config/, so prices agree with what the game shows. Read once at start through the
// resource store; read-only afterwards, so any thread may use it.
class ServerData {
public:
    static constexpr const char* kSettingsPath = "server/server";
    static constexpr const char* kStartPath = "server/start";
    static constexpr const char* kEconomyPath = "server/economy";
    static constexpr const char* kRepliesPath = "server/replies";

    // nullopt with the reason (which file, which member) in `error`.
    static std::optional<ServerData> Load(std::string& error);

    const ServerSettings& Settings() const { return settings_; }
    const nlohmann::json& Start() const { return start_; }
    // The fixed `data` of a path, or null when the path has none.
    const nlohmann::json* FixedReply(const std::string& path) const;

    // A rule of economy.json by JSON pointer ("/freeCoin/coin"). A missing or mistyped rule throws
    // std::runtime_error naming it; the request that needed it is refused.
    int64_t Int(const std::string& pointer) const;
    bool Bool(const std::string& pointer) const;
    std::string Text(const std::string& pointer) const;
    const nlohmann::json& Rule(const std::string& pointer) const;
    // The element of an array rule whose member `key` equals `id`, or null.
    const nlohmann::json* Row(const std::string& pointer, const char* key, int64_t id) const;

    const CategoryInfo* Category(int id) const;
    std::vector<int> CategoriesOfQuality(int quality) const;
    const LevelCost* Level(int levelId) const;
    const CoinPack* CoinPackById(int id) const;
    // The store's cash packs in shop order; a pack by its Android or iOS product id or by its shop id.
    const std::vector<CashPackInfo>& CashPacks() const { return cashPacks_; }
    const CashPackInfo* CashPackByProduct(const std::string& productId) const;
    const CashPackInfo* CashPackById(int id) const;
    const std::vector<StarBox>& StarBoxes() const { return starBoxes_; }

private:
    ServerSettings settings_;
    nlohmann::json start_;
    nlohmann::json economy_;
    nlohmann::json replies_;
    std::map<int, CategoryInfo> categories_;
    std::map<int, LevelCost> levels_;
    std::map<int, CoinPack> coinPacks_;
    std::vector<CashPackInfo> cashPacks_;
    std::vector<StarBox> starBoxes_;
};

}  // namespace server
