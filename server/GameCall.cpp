#include "server/GameCall.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace server {

namespace {

using nlohmann::json;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::optional<int64_t> ParseInt(const json& value) {
    if (value.is_number_integer()) return value.get<int64_t>();
    if (!value.is_string()) return std::nullopt;
    const std::string& text = value.get_ref<const std::string&>();
    int64_t number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return number;
}

constexpr const char* kVideoTimer = "videos";

}  // namespace

bool NestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            if (++depth > limit) return false;
        } else if (c == '}' || c == ']') {
            --depth;
        }
    }
    return true;
}

json ParseOutsideJson(std::string_view text) {
    if (!NestsWithin(text, kMaxJsonDepth)) return json::value_t::discarded;
    return json::parse(text, nullptr, false);
}

GameCall::GameCall(std::string path, const json& body, PlayerStore& store, const ServerData& data,
                   const ServiceOptions& options, int64_t now, std::mt19937& random)
    : path_(std::move(path)),
      body_(body),
      store_(store),
      data_(data),
      options_(options),
      now_(now),
      random_(random) {}

void GameCall::Refuse(const char* code, const std::string& why) const {
    throw Refusal(code, path_ + ": " + why);
}

const json* GameCall::Member(const char* key) const {
    auto it = body_.find(key);
    if (it == body_.end() || it->is_null()) return nullptr;
    if (it->is_string() && Lower(it->get<std::string>()) == "null") return nullptr;
    return &*it;
}

std::string GameCall::Text(const char* key) const {
    const json* value = Member(key);
    if (!value) Refuse(result::kBadUpload, std::string("no \"") + key + "\"");
    if (!value->is_string()) Refuse(result::kBadUpload, std::string("\"") + key + "\" is not text");
    return value->get<std::string>();
}

std::string GameCall::OptionalText(const char* key, const std::string& fallback) const {
    const json* value = Member(key);
    if (!value) return fallback;
    if (!value->is_string()) Refuse(result::kBadUpload, std::string("\"") + key + "\" is not text");
    return value->get<std::string>();
}

std::optional<int64_t> GameCall::OptionalInt(const char* key, int64_t min, int64_t max) const {
    const json* value = Member(key);
    if (!value) return std::nullopt;
    std::optional<int64_t> number = ParseInt(*value);
    if (!number) Refuse(result::kBadUpload, std::string("\"") + key + "\" is not a whole number");
    if (*number < min || *number > max) {
        Refuse(result::kBadUpload, std::string("\"") + key + "\" = " + std::to_string(*number) +
                                       " is outside " + std::to_string(min) + " to " + std::to_string(max));
    }
    return number;
}

int64_t GameCall::Int(const char* key, int64_t min, int64_t max) const {
    std::optional<int64_t> number = OptionalInt(key, min, max);
    if (!number) Refuse(result::kBadUpload, std::string("no \"") + key + "\"");
    return *number;
}

bool GameCall::Flag(const char* key) const {
    const std::string text = Lower(Text(key));
    if (text == "true") return true;
    if (text == "false") return false;
    Refuse(result::kBadUpload, std::string("\"") + key + "\" is neither True nor False");
}

const json& GameCall::Object(const char* key) const {
    const json* value = Member(key);
    if (!value || !value->is_object())
        Refuse(result::kBadUpload, std::string("\"") + key + "\" is not an object");
    return *value;
}

std::vector<int64_t> GameCall::IntList(const char* key, int64_t min, int64_t max) const {
    const json* value = Member(key);
    if (!value) return {};
    if (!value->is_array()) Refuse(result::kBadUpload, std::string("\"") + key + "\" is not a list");
    std::vector<int64_t> numbers;
    for (const json& element : *value) {
        if (!element.is_number_integer() || element.get<int64_t>() < min || element.get<int64_t>() > max) {
            Refuse(result::kBadUpload, std::string("\"") + key + "\" holds " + element.dump());
        }
        numbers.push_back(element.get<int64_t>());
    }
    return numbers;
}

std::vector<int64_t> GameCall::IdList(const char* key) const {
    const std::string text = OptionalText(key);
    std::vector<int64_t> ids;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        std::optional<int64_t> id = ParseInt(json(text.substr(start, end - start)));
        if (!id) Refuse(result::kBadUpload, std::string("\"") + key + "\" is not a list of ids: " + text);
        ids.push_back(*id);
        start = end + 1;
    }
    return ids;
}

Player& GameCall::Me() {
    if (!player_) throw std::logic_error(path_ + ": a public request has no player");
    return *player_;
}

void GameCall::SpendCode() {
    const std::string code = OptionalText("code");
    if (code.empty()) Refuse(result::kVerificationFailed, "no verification code");
    if (!store_.SpendCode(Me().id, code, now_)) {
        Refuse(result::kVerificationFailed, "verification code not issued to this player or already used");
    }
}

void GameCall::Pay(Currency currency, int64_t amount) {
    if (amount < 0) Refuse(result::kBadUpload, "a negative price");
    Player& me = Me();
    if (currency == Currency::Coin) {
        if (me.coin < amount) Refuse(result::kNotEnoughCoins, "needs " + std::to_string(amount) + " coins");
        me.coin -= amount;
        me.spentCoin += amount;
    } else {
        if (me.cash < amount) Refuse(result::kNotEnoughCash, "needs " + std::to_string(amount) + " cash");
        me.cash -= amount;
        me.spentCash += amount;
    }
}

json GameCall::Balances() { return {{"current_coin", Me().coin}, {"current_cash", Me().cash}}; }

int64_t GameCall::VideosLeftToday() {
    const Timer videos = store_.GetTimer(Me().id, kVideoTimer);
    const int64_t watched = videos.day == Today() ? videos.count : 0;
    return std::max<int64_t>(0, data_.Int("/video/perDay") - watched);
}

void GameCall::CountVideo() {
    if (VideosLeftToday() <= 0) Refuse(result::kCannotClaim, "no rewarded video is left today");
    Timer videos = store_.GetTimer(Me().id, kVideoTimer);
    if (videos.day != Today()) videos = Timer{0, 0, Today()};
    ++videos.count;
    store_.SetTimer(Me().id, kVideoTimer, videos);
}

int64_t GameCall::Roll(int64_t low, int64_t high) {
    if (high <= low) return low;
    return std::uniform_int_distribution<int64_t>(low, high)(random_);
}

}  // namespace server
