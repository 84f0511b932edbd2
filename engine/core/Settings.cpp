#include "engine/core/Settings.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <exception>
#include <nlohmann/json.hpp>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;
constexpr int kFirstRetryDelay = 30;
constexpr int kMaxRetryDelay = 1800;

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF. The JSON writer refuses the rest.
bool IsValidUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        auto c = static_cast<unsigned char>(text[i]);
        size_t extra;
        uint32_t cp;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (text.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            auto cc = static_cast<unsigned char>(text[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

// Bitwise for floats so that 0 -> -0 counts as a change.
template <typename V>
bool SameValue(const V& a, const V& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

Settings& Settings::Instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() { Load(); }

void Settings::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        if (SameValue(it->second, value)) return;
        it->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    dirty_ = true;
}

void Settings::SetInt(std::string_view key, int value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("Settings: key is not valid UTF-8; SetInt refused");
        return;
    }
    Put(key, value);
}

int Settings::GetInt(std::string_view key, int def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : def;
}

void Settings::SetFloat(std::string_view key, float value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("Settings: key is not valid UTF-8; SetFloat refused");
        return;
    }
    if (!std::isfinite(value)) {
        Log::Warning("Settings: SetFloat " + Quoted(key) + " refused a value that is not finite");
        return;
    }
    Put(key, value);
}

float Settings::GetFloat(std::string_view key, float def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : def;
}

void Settings::SetString(std::string_view key, std::string_view value) {
    if (!IsValidUtf8(key)) {
        Log::Warning("Settings: key is not valid UTF-8; SetString refused");
        return;
    }
    if (!IsValidUtf8(value)) {
        Log::Warning("Settings: SetString " + Quoted(key) + " refused a value that is not valid UTF-8");
        return;
    }
    Put(key, std::string(value));
}

std::string Settings::GetString(std::string_view key, std::string def) const {
    auto it = values_.find(key);
    if (it == values_.end()) return def;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool Settings::HasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void Settings::DeleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void Settings::DeleteAll() {
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::optional<std::string> Settings::Encode(const Values& values, std::string& error) {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            ints[key] = *i;
        } else if (const float* f = std::get_if<float>(&value)) {
            // A float widens to double exactly, and the writer prints enough digits to read it back exactly.
            floats[key] = static_cast<double>(*f);
        } else {
            strings[key] = std::get<std::string>(value);
        }
    }
    nlohmann::json doc = {{"version", kFormatVersion}, {"int", ints}, {"float", floats}, {"string", strings}};
    try {
        return doc.dump(2);
    } catch (const std::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

bool Settings::Save() {
    std::string error;
    const std::optional<std::string> encoded = Encode(values_, error);
    if (!encoded) {
        Log::Error("Settings: cannot encode settings: " + error);
        return false;
    }
    const std::string& text = *encoded;
    if (damagedText_) {
        // The damaged file is about to be replaced; keep its bytes for whoever wants to recover them.
        if (!FileStore::WriteAtomic(kDamagedFileName, *damagedText_)) {
            Log::Warning(std::string("Settings: could not keep a copy of the damaged file as ") +
                         kDamagedFileName);
        }
    }
    if (!FileStore::WriteAtomic(kFileName, text)) {
        Log::Warning("Settings: save failed; settings stay in memory and will be saved again");
        return false;
    }
    damagedText_.reset();
    dirty_ = false;
    retryDelay_ = 0;
    callsUntilRetry_ = 0;
    return true;
}

std::optional<Settings::Values> Settings::Decode(std::string_view text, std::string& error) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto damaged = [&](std::string why) -> std::optional<Values> {
        error = std::move(why);
        return std::nullopt;
    };
    if (doc.is_discarded()) return damaged("not valid JSON");
    if (!doc.is_object()) return damaged("top level is not an object");
    auto version = doc.find("version");
    if (version == doc.end() || !version->is_number_integer()) return damaged("no format version");
    if (*version != kFormatVersion) return damaged("unknown format version " + version->dump());

    auto group = [&](const char* name) -> const nlohmann::json* {
        auto it = doc.find(name);
        if (it == doc.end()) return nullptr;
        return &*it;
    };
    const char* groupNames[] = {"int", "float", "string"};
    for (const char* name : groupNames) {
        const nlohmann::json* g = group(name);
        if (g != nullptr && !g->is_object()) return damaged(std::string("'") + name + "' is not an object");
    }

    // One bad entry loses only itself; the rest of the file still loads.
    Values values;
    auto skip = [](const std::string& key, const char* why) {
        Log::Warning("Settings: skipped entry " + Quoted(key) + " in " + kFileName + ": " + why);
    };
    if (const nlohmann::json* g = group("int")) {
        for (const auto& [key, v] : g->items()) {
            if (v.is_number_unsigned() && v.get<uint64_t>() <= static_cast<uint64_t>(INT_MAX)) {
                values[key] = static_cast<int>(v.get<uint64_t>());
            } else if (v.is_number_integer() && !v.is_number_unsigned() && v.get<int64_t>() >= INT_MIN &&
                       v.get<int64_t>() <= INT_MAX) {
                values[key] = static_cast<int>(v.get<int64_t>());
            } else {
                skip(key, "not an int");
            }
        }
    }
    if (const nlohmann::json* g = group("float")) {
        for (const auto& [key, v] : g->items()) {
            double d = v.is_number() ? v.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
                skip(key, "not a finite float");
                continue;
            }
            if (values.count(key)) skip(key, "also stored as an int; the float wins");
            values[key] = static_cast<float>(d);
        }
    }
    if (const nlohmann::json* g = group("string")) {
        for (const auto& [key, v] : g->items()) {
            if (!v.is_string()) {
                skip(key, "not a string");
                continue;
            }
            if (values.count(key)) skip(key, "also stored as a number; the string wins");
            values[key] = v.get<std::string>();
        }
    }
    return values;
}

bool Settings::Load() {
    values_.clear();
    dirty_ = false;
    damagedText_.reset();

    std::optional<std::string> text = FileStore::ReadText(kFileName);
    if (!text) {
        if (!FileStore::Exists(kFileName)) return true;
        Log::Warning(std::string("Settings: cannot read ") + kFileName + "; starting empty");
        return false;
    }
    std::string why;
    std::optional<Values> values = Decode(*text, why);
    if (!values) {
        Log::Warning(std::string("Settings: ") + kFileName + " is damaged (" + why +
                     "); starting empty, the file is kept until the next save");
        damagedText_ = std::move(text);
        return false;
    }
    values_ = std::move(*values);
    return true;
}

bool Settings::IsDirty() const { return dirty_; }

bool Settings::SaveIfDirty() {
    if (!dirty_) return false;
    if (callsUntilRetry_ > 0) {
        --callsUntilRetry_;
        return false;
    }
    if (Save()) return true;
    retryDelay_ = retryDelay_ == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kMaxRetryDelay);
    callsUntilRetry_ = retryDelay_;
    return false;
}

void Settings::ResetForTests() {
    retryDelay_ = 0;
    callsUntilRetry_ = 0;
    Load();
}

}  // namespace engine
