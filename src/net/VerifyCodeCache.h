#pragma once

#include <deque>
#include <optional>
#include <string>

namespace game {

// Spare verification codes for the Wi-Fi match result, which is uploaded by the hosting phone right after a
// match and cannot wait for a code request. One cache per app run, for the player logged in when it was
// first needed. Main thread.
class VerifyCodeCache {
public:
    static constexpr const char* PerfKey = "verifyCodeCahce";  // settings key suffix after the player id
    static constexpr size_t kRefillAt = 2;                     // a queue this short asks for one more code

    // The cache; nullptr, and none kept, while no player id is known. The first call reads the stored
    // record (a missing or unreadable one gives an empty queue) and tops the queue up.
    static VerifyCodeCache* GetInstance();

    // The oldest spare code, now the code in use; nullopt with an empty queue. Tops the queue up.
    std::optional<std::string> GetCode();
    // The code in use is spent (the upload was answered); the argument is not used.
    void Cusume(const std::string& code);
    void AddNewCode(const std::string& code);
    // At most one code request per call, and only when the queue holds kRefillAt codes or fewer.
    void Refresh();
    void RequestCode();
    // Stores the queue under the player's key; refused with a log line without a player id.
    void Save() const;

    // The Wi-Fi upload's code: the one in use again (a retry), else the next spare one, else "null".
    std::string CodeForUpload();

    const std::deque<std::string>& Codes() const { return codes; }
    const std::string& UsingCode() const { return usingCode; }
    bool Requesting() const { return requetingCode; }

    static void ResetStatics();

private:
    VerifyCodeCache() = default;
    void Load(const std::string& stored);

    std::deque<std::string> codes;
    std::string usingCode;
    bool requetingCode = false;
};

}  // namespace game
