/*
 * Reads the JSON resources the server answers from, checks them, and then looks values up in them.
 * Load fills a local object in steps, the settings first, then three whole documents, then the
 * tables row by row, and gives up at the first failure with its reason in the error text. After
 * that the lookups are const and hand out pointers or references into the object's own containers,
 * so the object must outlive them. Table lookups answer null for an unknown id, while the typed
 * economy getters go through Rule and throw.
 */
#include "server/ServerData.h"

#include <limits>
#include <stdexcept>
#include <type_traits>

#include "engine/core/Asset.h"
#include "engine/core/Resources.h"

namespace server {

namespace {

using nlohmann::json;

// The JSON of a resource; null with `error` set when it is missing or not JSON of the wanted kind.
json LoadJson(const std::string& path, bool array, std::string& error) {
    auto asset = engine::Resources::Load<engine::TextAsset>(path);
    if (!asset) {
        error = "resources/" + path + ".json is missing";
        return nullptr;
    }
    // With exceptions turned off, a syntax error yields a discarded value, which is neither array
    // nor object, so the one kind check below catches broken JSON and the wrong kind alike.
    json doc = json::parse(asset->Text(), nullptr, false);
    if (array ? !doc.is_array() : !doc.is_object()) {
        error = "resources/" + path + ".json is not a JSON " + (array ? "array" : "object");
        return nullptr;
    }
    // An accepted document is an array or an object, so callers can take null to mean failure. An
    // empty array still counts as success.
    return doc;
}

// Reads the members of table rows; the first problem names the table, the row and the member.
class RowReader {
public:
    // Stands for "no row" when the members sit directly in the document; as the largest size_t it
    // cannot collide with a real row index.
    static constexpr size_t kWholeFile = std::numeric_limits<size_t>::max();

    RowReader(std::string table, std::string& error) : table_(std::move(table)), error_(error) {}

    // The type of `out` picks the check: a string needs JSON text, the other types a whole number,
    // so 3.0 is refused for an int. `out` is written only on success.
    template <class T>
    bool Read(const json& row, size_t index, const char* key, T& out) {
        // On a row that is not an object, find answers end(), so such a row is reported like one
        // that lacks the member.
        auto it = row.find(key);
        bool ok = it != row.end();
        if (ok) {
            if constexpr (std::is_same_v<T, std::string>) {
                ok = it->is_string();
            } else {
                ok = it->is_number_integer();
            }
        }
        if (!ok) {
            // Rows count from 0: a third row of config/star without its star gives
            // `resources/config/star.json: row 2 has no whole number "star"`.
            const std::string where = index == kWholeFile ? "" : " row " + std::to_string(index);
            error_ = "resources/" + table_ + ".json:" + where + " has no " +
                     (std::is_same_v<T, std::string> ? "text" : "whole number") + " \"" + key + "\"";
            return false;
        }
        out = it->get<T>();
        return true;
    }

private:
    std::string table_;
    // Refers to the caller's string, which must live longer than the reader.
    std::string& error_;
};

// Every row of a game table through `read`; false with `error` when the table or one of its rows does not
// read.
template <class Read>
bool ReadTable(const char* table, std::string& error, Read read) {
    // The parsed rows live only for this call, so `read` has to copy out what it wants to keep. A
    // table without rows succeeds and adds nothing.
    const json rows = LoadJson(table, true, error);
    if (rows.is_null()) return false;
    RowReader reader(table, error);
    for (size_t i = 0; i < rows.size(); ++i)
        if (!read(reader, rows[i], i)) return false;
    return true;
}

// The upgrade costs of one equipment kind's level table.
bool ReadLevels(const char* table, std::map<int, LevelCost>& levels, std::string& error) {
    // Adds to the map without clearing it, which lets Load gather several tables in one map.
    return ReadTable(table, error, [&](RowReader& r, const json& row, size_t i) {
        int id = 0;
        LevelCost cost;
        if (!r.Read(row, i, "id", id) || !r.Read(row, i, "exp_to_next", cost.expToNext) ||
            !r.Read(row, i, "coin_to_next", cost.coinToNext)) {
            return false;
        }
        // An id that is already there, even from another table, is replaced by the later row.
        levels[id] = cost;
        return true;
    });
}

bool ReadSettings(const json& doc, ServerSettings& s, std::string& error) {
    RowReader read(ServerData::kSettingsPath, error);
    // The sizes are read as signed numbers first, so that the range check can see a negative one;
    // converted straight to size_t, -1 would become a huge limit.
    int64_t request = 0;
    int64_t body = 0;
    int64_t perPeer = 0;
    constexpr size_t kWhole = RowReader::kWholeFile;
    if (!read.Read(doc, kWhole, "host", s.host) || !read.Read(doc, kWhole, "port", s.port) ||
        !read.Read(doc, kWhole, "database", s.database) ||
        !read.Read(doc, kWhole, "maxRequestBytes", request) ||
        !read.Read(doc, kWhole, "maxBodyBytes", body) ||
        !read.Read(doc, kWhole, "readTimeoutMs", s.readTimeoutMs) ||
        !read.Read(doc, kWhole, "headTimeoutMs", s.headTimeoutMs) ||
        !read.Read(doc, kWhole, "maxConnectionsPerPeer", perPeer) ||
        !read.Read(doc, kWhole, "codeLifetimeSeconds", s.codeLifetimeSeconds) ||
        !read.Read(doc, kWhole, "loginGraceSeconds", s.loginGraceSeconds)) {
        return false;
    }
    // Port 0 and a login grace of 0 pass; the other numbers must be above 0. The host is not
    // checked for being empty.
    if (s.port < 0 || s.port > 65535 || request <= 0 || body <= 0 || s.readTimeoutMs <= 0 ||
        s.headTimeoutMs <= 0 || perPeer <= 0 || s.database.empty() || s.codeLifetimeSeconds <= 0 ||
        s.loginGraceSeconds < 0) {
        error = std::string("resources/") + ServerData::kSettingsPath +
                ".json: a port of 0 to 65535, a database name and positive bounds are needed";
        return false;
    }
    s.maxRequestBytes = static_cast<size_t>(request);
    s.maxBodyBytes = static_cast<size_t>(body);
    s.maxConnectionsPerPeer = static_cast<size_t>(perPeer);
    return true;
}

}  // namespace

// The object under construction is local, so on a failure the caller gets nullopt and not a
// half-filled one.
std::optional<ServerData> ServerData::Load(std::string& error) {
    ServerData data;
    json settings = LoadJson(kSettingsPath, false, error);
    if (settings.is_null() || !ReadSettings(settings, data.settings_, error)) return std::nullopt;
    data.start_ = LoadJson(kStartPath, false, error);
    if (data.start_.is_null()) return std::nullopt;
    data.economy_ = LoadJson(kEconomyPath, false, error);
    if (data.economy_.is_null()) return std::nullopt;
    data.replies_ = LoadJson(kRepliesPath, false, error);
    if (data.replies_.is_null()) return std::nullopt;

    // The chain of && stops at the first table that fails, so `error` keeps that table's message
    // and later tables are not read.
    const bool tables =
        ReadTable("config/category", error,
                  [&](RowReader& r, const json& row, size_t i) {
                      CategoryInfo info;
                      if (!r.Read(row, i, "id", info.id) || !r.Read(row, i, "quality", info.quality) ||
                          !r.Read(row, i, "max_level", info.maxLevel) ||
                          !r.Read(row, i, "price", info.price)) {
                          return false;
                      }
                      // Keyed by id, so of two rows with the same id the later one stays.
                      data.categories_[info.id] = info;
                      return true;
                  }) &&
        ReadLevels("config/bow_level", data.levels_, error) &&
        ReadLevels("config/arrow_level", data.levels_, error) &&
        ReadLevels("config/sight_level", data.levels_, error) &&
        ReadTable("config/coinconfig", error,
                  [&](RowReader& r, const json& row, size_t i) {
                      CoinPack pack;
                      if (!r.Read(row, i, "id", pack.id) || !r.Read(row, i, "price", pack.cashPrice) ||
                          !r.Read(row, i, "real_num", pack.coins)) {
                          return false;
                      }
                      data.coinPacks_[pack.id] = pack;
                      return true;
                  }) &&
        ReadTable("config/cashconfig", error,
                  [&](RowReader& r, const json& row, size_t i) {
                      CashPackInfo info;
                      if (!r.Read(row, i, "id", info.id) || !r.Read(row, i, "android_id", info.androidId) ||
                          !r.Read(row, i, "ios_id", info.iosId) || !r.Read(row, i, "real_num", info.cash)) {
                          return false;
                      }
                      // Appended to a vector, which keeps the order of the table; rows with the
                      // same id are both kept, and CashPackById finds the first.
                      data.cashPacks_.push_back(info);
                      return true;
                  }) &&
        ReadTable("config/star", error, [&](RowReader& r, const json& row, size_t i) {
            StarBox box;
            if (!r.Read(row, i, "id", box.id) || !r.Read(row, i, "star", box.star) ||
                !r.Read(row, i, "quality", box.quality)) {
                return false;
            }
            data.starBoxes_.push_back(box);
            return true;
        });
    if (!tables) return std::nullopt;
    return data;
}

// The path is one plain key, slashes included: "notice/info" is a single member name, not a step
// into nested objects.
const json* ServerData::FixedReply(const std::string& path) const {
    auto it = replies_.find(path);
    return it == replies_.end() ? nullptr : &*it;
}

// Checks before it reads, so a missing rule is reported with its file and pointer instead of the
// JSON library's own exception. A non-empty pointer must begin with a slash, or building the
// json_pointer throws first.
const json& ServerData::Rule(const std::string& pointer) const {
    const json::json_pointer at(pointer);
    if (!economy_.contains(at)) {
        throw std::runtime_error(std::string("resources/") + kEconomyPath + ".json has no rule " + pointer);
    }
    return economy_.at(at);
}

// A number written with a fraction, such as 5.0, is refused rather than rounded.
int64_t ServerData::Int(const std::string& pointer) const {
    const json& value = Rule(pointer);
    if (!value.is_number_integer()) {
        throw std::runtime_error(std::string("resources/") + kEconomyPath + ".json: " + pointer +
                                 " is not a whole number");
    }
    return value.get<int64_t>();
}

// Accepts JSON true or false only; 0 and 1 throw.
bool ServerData::Bool(const std::string& pointer) const {
    const json& value = Rule(pointer);
    if (!value.is_boolean()) {
        throw std::runtime_error(std::string("resources/") + kEconomyPath + ".json: " + pointer +
                                 " is not true or false");
    }
    return value.get<bool>();
}

std::string ServerData::Text(const std::string& pointer) const {
    const json& value = Rule(pointer);
    if (!value.is_string()) {
        throw std::runtime_error(std::string("resources/") + kEconomyPath + ".json: " + pointer +
                                 " is not text");
    }
    return value.get<std::string>();
}

// A missing rule still throws through Rule, while a rule that is not an array, or has no matching
// row, answers null.
const json* ServerData::Row(const std::string& pointer, const char* key, int64_t id) const {
    const json& rows = Rule(pointer);
    if (!rows.is_array()) return nullptr;
    for (const json& row : rows) {
        // Rows without the key or with a non-integer value are passed over, so the text "3" does
        // not match 3. The first match wins.
        auto it = row.find(key);
        if (it != row.end() && it->is_number_integer() && it->get<int64_t>() == id) return &row;
    }
    return nullptr;
}

const CategoryInfo* ServerData::Category(int id) const {
    auto it = categories_.find(id);
    return it == categories_.end() ? nullptr : &it->second;
}

// Walks the whole map, which is sorted by key, so the ids come out ascending; the list is empty
// when no category has the quality.
std::vector<int> ServerData::CategoriesOfQuality(int quality) const {
    std::vector<int> ids;
    for (const auto& [id, info] : categories_)
        if (info.quality == quality) ids.push_back(id);
    return ids;
}

// Searches the bow, arrow and sight levels together, since Load puts them in one map.
const LevelCost* ServerData::Level(int levelId) const {
    auto it = levels_.find(levelId);
    return it == levels_.end() ? nullptr : &it->second;
}

const CoinPack* ServerData::CoinPackById(int id) const {
    auto it = coinPacks_.find(id);
    return it == coinPacks_.end() ? nullptr : &it->second;
}

// Compares with both stores' ids, so the caller need not say which platform the product belongs
// to.
const CashPackInfo* ServerData::CashPackByProduct(const std::string& productId) const {
    for (const CashPackInfo& pack : cashPacks_)
        if (pack.androidId == productId || pack.iosId == productId) return &pack;
    return nullptr;
}

const CashPackInfo* ServerData::CashPackById(int id) const {
    for (const CashPackInfo& pack : cashPacks_)
        if (pack.id == id) return &pack;
    return nullptr;
}

}  // namespace server
