#pragma once

#include <string>
#include <string_view>

namespace game {

// The language pack ("local.csv") and the level file ("level_combine.text" with its digest in
// "SingleConfig.txt") fetched during login into the persistent data folder. A download replaces the file in
// place only after its bytes match the server's digest (hex, any letter case); the old file stays otherwise,
// and a stored digest or version always describes the file in place. Main thread only; transfers are the
// HTTP client's, callbacks come back on the main thread.
class ConfigDownloads {
public:
    static constexpr const char* kPackFile = "/local.csv";
    static constexpr const char* kDigestFile = "/SingleConfig.txt";
    static constexpr const char* kVersionKey = "multi_version";
    static constexpr const char* kPackDigestKey = "multi_md5";
    static constexpr int kFirstDownloadVersion = 20;
    static constexpr int kTimeoutSeconds = 120;
    // Built-in sources, relative to the working folder (present only when run from the project folder).
    static constexpr const char* kBuiltInPack = "Assets/Resources/Localization/local.csv";
    static constexpr const char* kBuiltInLevels = "Assets/Resources/levelsText/level_combine.text";

    // Decides whether the server's pack is fetched; "Msg_DownMultiLanSuccess" follows every check, once,
    // whatever its outcome (after the transfer when one is made).
    static void CheckMultiLanguageConfig(int version, const std::string& url, const std::string& md5);
    static void DownLoadMultilanguageConfig(int version, const std::string& url, const std::string& md5);
    // Loads "local.csv" into the localisation table (UTF-8, a byte-order mark selects its own encoding). A
    // missing or unreadable file leaves the table as it is.
    static void LoadLocalization();

    // The digest of the level file in place: "SingleConfig.txt", else the MD5 of the built-in level file
    // (stored first), else empty.
    static std::string ReadSingleConfig();
    static bool WriteSingleConfig(std::string_view config);
    // Fetches the level file whose digest is singleCongfigMd5. One transfer at a time: a request while one is
    // in flight is refused (logged) and answers false.
    static bool DownLoadSingleConfig(const std::string& url);
    static bool SingleConfigInFlight();

    // The server's digest of the level file about to be fetched; set by the login window.
    static inline std::string singleCongfigMd5;

    // Case-insensitive comparison of two hex digests; an empty expected digest never matches.
    static bool DigestMatches(std::string_view data, std::string_view expectedHex);
};

}  // namespace game
