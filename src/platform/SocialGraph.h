#pragma once

#include <functional>
#include <memory>
#include <string>

namespace game {

struct ShareResult {
    bool cancelled = false;
    std::string error;  // empty on success
    std::string postId;
};

// The social-network SDK: graph queries and the link-share dialog. Answers run on the main thread in a later
// frame; the caller guards its own lifetime (a handle). The desktop one answers every call with an error.
// Main thread.
class SocialGraph {
public:
    // `rawJson` is the answer's text; `error` is empty on success.
    using GraphCallback = std::function<void(const std::string& rawJson, const std::string& error)>;
    using ShareCallback = std::function<void(const ShareResult& result)>;

    virtual ~SocialGraph() = default;

    // `query` is the path with its query string ("1234?fields=id,name,picture"); `method` "GET" or "POST".
    virtual void GraphRequest(const std::string& query, const std::string& method, GraphCallback done) = 0;
    virtual void ShareLink(const std::string& url, const std::string& title, const std::string& description,
                           ShareCallback done) = 0;
    // Whether the local player is logged in to the social network on this phone.
    virtual bool IsLoggedIn() const = 0;

    static SocialGraph& Instance();
    static void SetInstance(std::unique_ptr<SocialGraph> graph);  // null: a fresh desktop one
};

}  // namespace game
