#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace game {

struct ShareResult {
    bool cancelled = false;
    std::string error;  // empty on success
    std::string postId;
};

// The answer of an interactive login: an error text, or cancelled, or the access token's user id.
struct SocialLoginResult {
    std::string error;  // empty unless the login failed
    bool cancelled = false;
    std::string userId;  // of the new access token; empty when none came
};

// The social-network SDK: initialisation, the held login and its access token, the interactive login, graph
// queries and the link-share dialog. Answers run on the main thread in a later frame; the caller guards its
// own lifetime (a handle). The desktop one holds no login, answers every login as cancelled and every query
// and share with an error. Main thread.
class SocialGraph {
public:
    // `rawJson` is the answer's text; `error` is empty on success.
    using GraphCallback = std::function<void(const std::string& rawJson, const std::string& error)>;
    using ShareCallback = std::function<void(const ShareResult& result)>;

    using LoginCallback = std::function<void(const SocialLoginResult& result)>;
    // true when the game is shown again, false while the SDK's own screen hides it.
    using HideCallback = std::function<void(bool shown)>;

    virtual ~SocialGraph() = default;

    // Starts the SDK; `done` runs once it is ready. `onHide` stays with the SDK until the next Init.
    virtual void Init(std::function<void()> done, HideCallback onHide) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void ActivateApp() = 0;  // the app-activation report
    // A login is held: the SDK kept an access token from an earlier login (across launches).
    virtual bool IsLoggedIn() const = 0;
    // The user id of the held access token; empty without one.
    virtual std::string CurrentUserId() const = 0;
    // Replaces the held token's user id; empty drops the token.
    virtual void SetCurrentUserId(const std::string& userId) = 0;
    virtual void LogOut() = 0;
    // The interactive login asking for `permissions` ("public_profile"); a success holds the new token.
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback done) = 0;

    // `query` is the path with its query string ("1234?fields=id,name,picture"); `method` "GET" or "POST".
    virtual void GraphRequest(const std::string& query, const std::string& method, GraphCallback done) = 0;
    virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                           ShareCallback done) = 0;

    static SocialGraph& Instance();
    static void SetInstance(std::unique_ptr<SocialGraph> graph);  // null: a fresh desktop one
};

}  // namespace game
