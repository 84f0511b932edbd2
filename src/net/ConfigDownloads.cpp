/*
 * Keeps two downloaded files up to date, the language pack and the level file, and loads them into
 * the game's tables. For the pack, a version and digest check decides between a fetch and the file
 * in place, and a message tells the rest of the game when that is settled. For the level file, the
 * caller compares digests itself, sets singleCongfigMd5 and then starts the download. Both
 * transfers carry the generation they started in, so a reset makes their late results void.
 */
#include "src/net/ConfigDownloads.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/net/HttpClient.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/TextEncoding.h"
#include "src/data/tables/GameData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shell/util/Util.h"

namespace game {

namespace {
// True from the start of a level file transfer until its callback or a reset; it is what limits
// the level file to one transfer at a time.
bool levelInFlight = false;
// Bumped on reset so a transfer of an earlier run never lands in a later one.
int generation = 0;

// The initializer runs for its side effect, registering the reset; the bool merely gives it
// something to initialize. The in-flight flag has to be cleared here, because a transfer of the
// old generation returns before clearing it.
const bool resetRegistered = [] {
    GameSingletons::OnReset([] {
        levelInFlight = false;
        ConfigDownloads::singleCongfigMd5.clear();
        ++generation;
    });
    return true;
}();

void SendPackSettled() { UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_DownMultiLanSuccess); }

// The body counts only when the transfer itself worked and the status is 2xx: 200 and 204 pass,
// 304 and 404 do not.
bool Succeeded(const engine::HttpResult& result) {
    return !result.transportError && result.status >= 200 && result.status < 300;
}

std::string Describe(const engine::HttpResult& result) {
    return result.transportError ? result.error : "HTTP status " + std::to_string(result.status);
}
}  // namespace

bool ConfigDownloads::DigestMatches(std::string_view data, std::string_view expectedHex) {
    if (expectedHex.empty()) return false;
    std::string actual = Util::Md5Hash(data);
    // Equal lengths are required first, so the loop can index both strings by one counter. The
    // casts matter too: tolower is undefined for a negative char.
    if (actual.size() != expectedHex.size()) return false;
    for (size_t i = 0; i < actual.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(actual[i])) !=
            std::tolower(static_cast<unsigned char>(expectedHex[i])))
            return false;
    }
    return true;
}

void ConfigDownloads::CheckMultiLanguageConfig(int version, const std::string& url, const std::string& md5) {
    // Below version 20 the server's pack is not considered at all: whatever file is in place is
    // loaded and the check counts as settled.
    if (version < kFirstDownloadVersion) {
        LoadLocalization();
        SendPackSettled();
        return;
    }
    auto& settings = engine::Settings::Instance();
    std::string local;
    if (settings.HasKey(kPackDigestKey)) {
        local = settings.GetString(kPackDigestKey);
    } else {
        // With no stored digest, the pack that came with the project stands in for the local one;
        // this value matters only when the versions are equal.
        local = Util::Md5HashFile(kBuiltInPack);
    }
    // A missing version key means no downloaded pack was ever recorded, so the pack is fetched
    // whatever its digest.
    bool download = !settings.HasKey(kVersionKey);
    if (!download) {
        // With 21 stored, server version 22 is fetched, 21 is fetched only if the digests differ,
        // and 20 is not fetched, so the pack is not rolled back to a lower version.
        int stored = settings.GetInt(kVersionKey);
        // Equal versions compare digests exactly: a digest differing only in case is fetched again.
        download = stored < version || (stored == version && md5 != local);
    }
    if (download) {
        DownLoadMultilanguageConfig(version, url, md5);
        return;
    }
    LoadLocalization();
    SendPackSettled();
}

void ConfigDownloads::DownLoadMultilanguageConfig(int version, const std::string& url,
                                                  const std::string& md5) {
    int started = generation;
    engine::HttpClient::Instance().Get(
        url, kTimeoutSeconds, [version, md5, started](const engine::HttpResult& r) {
            // After a reset the old transfer neither writes the pack nor sends the message, which
            // would otherwise reach listeners of the new run.
            if (started != generation) return;
            if (!Succeeded(r)) {
                engine::Log::Error("Language pack download failed: " + Describe(r));
            } else if (!DigestMatches(r.body, md5)) {
                engine::Log::Error("Language pack refused: its bytes do not match the digest " + md5);
            } else if (!engine::FileStore::WriteAtomic(kPackFile, r.body)) {
                engine::Log::Error("Language pack could not be written; the old one stays");
            } else {
                // The version and digest describe the file in place, so they follow the write.
                auto& settings = engine::Settings::Instance();
                settings.SetInt(kVersionKey, version);
                settings.SetString(kPackDigestKey, md5);
                LoadLocalization();
            }
            // Failures arrive here as well, so a listener waiting for the pack can go on with the
            // texts it already has.
            SendPackSettled();
        });
}

void ConfigDownloads::LoadLocalization() {
    if (!engine::FileStore::Exists(kPackFile)) {
        engine::Log::Warning("Localization file does not exist " + engine::FileStore::FullPath(kPackFile));
        return;
    }
    std::optional<std::string> bytes = engine::FileStore::ReadText(kPackFile);
    if (!bytes) {
        engine::Log::Error("Localization file could not be read " + engine::FileStore::FullPath(kPackFile));
        return;
    }
    std::string decodeError;
    std::optional<std::string> text = engine::TextEncoding::DecodeToUtf8(*bytes, &decodeError);
    if (!text) {
        engine::Log::Error("Localization file is not valid text: " + decodeError);
        return;
    }
    // Replace mode swaps the file's languages wholesale; a faulty file leaves the table untouched.
    std::string error = engine::LocalizationTable::Instance().ImportCsv(*text, true);
    if (!error.empty()) engine::Log::Error(error);
}

std::string ConfigDownloads::ReadSingleConfig() {
    if (engine::FileStore::Exists(kDigestFile)) {
        std::optional<std::string> text = engine::FileStore::ReadText(kDigestFile);
        if (!text) {
            engine::Log::Error("SingleConfig.txt could not be read");
            return "";
        }
        return *text;
    }
    std::error_code ec;
    // The error_code overload reports a file system failure as "not there" instead of throwing.
    if (std::filesystem::exists(kBuiltInLevels, ec)) {
        std::string digest = Util::Md5HashFile(kBuiltInLevels);
        // Stored so that the next call finds the digest file and need not hash the levels again.
        // An empty digest is not stored, which leaves the next call free to try again.
        if (!digest.empty()) WriteSingleConfig(digest);
        return digest;
    }
    return "";
}

bool ConfigDownloads::WriteSingleConfig(std::string_view config) {
    if (engine::FileStore::WriteAtomic(kDigestFile, config)) return true;
    engine::Log::Error("SingleConfig.txt could not be written");
    return false;
}

bool ConfigDownloads::SingleConfigInFlight() { return levelInFlight; }

bool ConfigDownloads::DownLoadSingleConfig(const std::string& url) {
    if (levelInFlight) {
        engine::Log::Warning("Level file download already under way; ignored " + url);
        return false;
    }
    levelInFlight = true;
    int started = generation;
    // Copied now, because singleCongfigMd5 is a public static that may change while the transfer
    // runs; the body must match the digest it was requested for.
    std::string expected = singleCongfigMd5;
    engine::HttpClient::Instance().Get(
        url, kTimeoutSeconds, [expected, started](const engine::HttpResult& r) {
            // This test comes before the flag is cleared, or an old transfer could release the
            // flag of a newer one.
            if (started != generation) return;
            levelInFlight = false;
            if (!Succeeded(r)) {
                engine::Log::Error("Level file download failed: " + Describe(r));
                return;
            }
            // A short or altered body fails here and never replaces the level file.
            if (!DigestMatches(r.body, expected)) {
                engine::Log::Error("Level file refused: its bytes do not match the digest " + expected);
                return;
            }
            std::string decodeError;
            // The digest was checked on the raw bytes as received; what goes to disk is their
            // UTF-8 form.
            std::optional<std::string> text = engine::TextEncoding::DecodeToUtf8(r.body, &decodeError);
            if (!text) {
                engine::Log::Error("Level file refused: " + decodeError);
                return;
            }
            if (!engine::FileStore::WriteAtomic(GameData::kLevelFile, *text)) {
                engine::Log::Error("Level file could not be written; the old one stays");
                return;
            }
            // The digest follows the level file, so it is not recorded for levels that were not
            // written. If storing it fails, the new levels are not loaded by this callback either.
            if (!WriteSingleConfig(expected)) return;
            GameData::GetInstance().ReadLevelData();
        });
    return true;
}

}  // namespace game
