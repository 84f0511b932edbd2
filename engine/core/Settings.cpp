/*
 * Holds typed settings in one map and moves them to and from a JSON file. Setters check their
 * input and go through Put, which raises the dirty flag only on a real change. The frame loop's
 * SaveIfDirty then queues a snapshot for the writer thread, and Saved takes the outcome, starting
 * a growing wait after a failure; Save does the same work at once. Load replaces the map through
 * Decode and keeps the text of a damaged file in memory, so that the next save can write it to a
 * side file first.
 */
#include "engine/core/Settings.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "engine/text/TextEncoding.h"

namespace engine {

namespace {

constexpr int kFormatVersion = 1;
// Both delays count calls of SaveIfDirty, not seconds.
constexpr int kFirstRetryDelay = 30;
constexpr int kMaxRetryDelay = 1800;

bool IsValidUtf8(std::string_view text) {
    return TextEncoding::FindInvalidUtf8(text) == std::string_view::npos;
}

// Bitwise for floats so that 0 -> -0 counts as a change.
template <typename V>
bool SameValue(const V& a, const V& b) {
    // Equal indexes also guarantee that b holds a float below, so std::get cannot throw there.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<uint32_t>(*fa) == std::bit_cast<uint32_t>(std::get<float>(b));
    }
    return a == b;
}

void WarnDamagedCopyLost() {
    Log::Warning(std::string("Settings: could not keep a copy of the damaged file as ") +
                 Settings::kDamagedFileName);
}

std::string Quoted(std::string_view key) { return "'" + std::string(key) + "'"; }

}  // namespace

Settings& Settings::Instance() {
    // A function-local static is built on the first call, so the file is read then and not at
    // program start.
    static Settings settings;
    return settings;
}

Settings::Settings() { Load(); }

void Settings::Put(std::string_view key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end()) {
        // Storing the value already held leaves the dirty flag alone, so setting it every frame
        // causes no disk writes.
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
    // JSON has no form for NaN or infinity, so such a value could not be read back from the file.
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

std::string Settings::Encode(const Values& values) {
    nlohmann::json ints = nlohmann::json::object();
    nlohmann::json floats = nlohmann::json::object();
    nlohmann::json strings = nlohmann::json::object();
    // Each type gets its own group, because a bare JSON number would not tell an int from a float
    // when the file is read again.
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
    return JsonText::Dump(doc, "the settings", 2);
}

bool Settings::Save() {
    const std::string text = Encode(values_);
    // The copy goes out before the main file is replaced. If it fails, that is logged and the save
    // still goes on.
    if (damagedText_) {
        // The damaged file is about to be replaced; keep its bytes for whoever wants to recover them.
        if (!FileStore::WriteAtomic(kDamagedFileName, *damagedText_)) WarnDamagedCopyLost();
    }
    if (!FileStore::WriteAtomic(kFileName, text)) {
        Log::Warning("Settings: save failed; settings stay in memory and will be saved again");
        return false;
    }
    // Reached only after a successful write: a failure above keeps the damaged text for another
    // attempt.
    damagedText_.reset();
    dirty_ = false;
    retryDelay_ = 0;
    callsUntilRetry_ = 0;
    return true;
}

void Settings::QueueSave() {
    // Queued ahead of the settings themselves. The text stays in damagedText_ until Saved hears of
    // success, so a retry queues the copy again.
    if (damagedText_) {
        FileStore::WriteAtomicLater(kDamagedFileName, *damagedText_, [](bool written) {
            if (!written) WarnDamagedCopyLost();
        });
    }
    // The frame copies the values; the writer thread encodes them.
    auto snapshot = std::make_shared<const Values>(values_);
    // The lambda shares ownership of the snapshot, so later changes to values_ do not reach the
    // writer thread. The callback carries the load count of this moment; after a reload the counts
    // differ, and an old result can neither mark the new values dirty nor drop their damaged text.
    FileStore::WriteAtomicLater(kFileName, FileStore::Bytes([snapshot] { return Encode(*snapshot); }),
                                [this, loads = loads_](bool written) {
                                    if (loads == loads_) Saved(written);
                                });
    // Cleared when queued, not when written: a change made while the write is under way sets the
    // flag again and gets its own save.
    dirty_ = false;
}

void Settings::Saved(bool written) {
    if (written) {
        damagedText_.reset();
        retryDelay_ = 0;
        callsUntilRetry_ = 0;
        return;
    }
    Log::Warning("Settings: save failed; settings stay in memory and will be saved again");
    dirty_ = true;
    // Repeated failures give waits of 30, 60, 120, 240, 480, 960 and then 1800 calls, where the
    // cap replaces 1920.
    retryDelay_ = retryDelay_ == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kMaxRetryDelay);
    callsUntilRetry_ = retryDelay_;
}

std::optional<Settings::Values> Settings::Decode(std::string_view text, std::string& error) {
    // The last argument turns exceptions off; text that does not parse yields a discarded value,
    // tested below.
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
    // Group shapes are checked before any entry is read, so a damaged file never yields part of
    // its values. A missing group is allowed and counts as empty.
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
            // The parser stores non-negative integers as unsigned and negative ones as signed, and
            // is_number_integer is true for both, hence the two branches. The range is tested
            // before the cast: 3000000000 is skipped, -5 takes the second branch.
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
            // Whole numbers are accepted too, so 3 loads as 3.0f. Anything that is not a number
            // becomes NAN and fails the same test as a value too large for a float, such as 1e39.
            double d = v.is_number() ? v.get<double>() : NAN;
            if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) {
                skip(key, "not a finite float");
                continue;
            }
            // Groups are read in the order int, float, string, and a later one overwrites the same
            // key. The warning is about the int that is lost; the float is stored.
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
    // Raised before anything else, so the result of a save queued before this load is ignored when
    // it arrives.
    ++loads_;
    values_.clear();
    dirty_ = false;
    damagedText_.reset();

    std::optional<std::string> text = FileStore::ReadText(kFileName);
    if (!text) {
        // A file that does not exist is a normal first start, while one that exists but cannot be
        // read is a failure.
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
    // With a wait of 30, the next 30 calls made while dirty return false and the 31st queues the
    // save.
    if (callsUntilRetry_ > 0) {
        --callsUntilRetry_;
        return false;
    }
    QueueSave();
    return true;
}

bool Settings::Flush() {
    // Goes past the retry countdown. The wait below happens even with nothing dirty, since earlier
    // writes may still be queued.
    if (dirty_) QueueSave();
    return FileStore::Flush();
}

void Settings::ResetForTests() {
    // Load leaves the retry counters alone, so a wait from earlier failures would otherwise carry
    // over.
    retryDelay_ = 0;
    callsUntilRetry_ = 0;
    Load();
}

}  // namespace engine
