#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/net/HttpListener.h"

namespace game {

class VxForm;

// What one start of the match server serves: Init registers its routes (MyHttpServer::AddRoute) and sets
// up the match; UploadWifiResult is the settlement, on the main thread; Stop ends the match. Init and Stop
// run on the main thread; route handlers on request threads, under the rules' own lock.
class HostRules {
public:
    virtual ~HostRules() = default;
    virtual void Init() = 0;
    virtual void UploadWifiResult() = 0;
    virtual void Stop() = 0;
};

// The hosting phone's match server: the engine listener configured for the Wi-Fi match (one address, small
// bounds, a request without an answer closed at once), the table of routes, the decoding of request bodies
// and the writing of replies. Setup, Stop and UploadWifiResult belong to the main thread; request threads
// only read the route table and run handlers, never touching the engine.
//
// Room for the two players: any phone on the network may connect, so one address holds a few connections
// at most, a connection that has not sent its request head soon is dropped, and the players' own addresses
// (the host's, and the guest's once he joined) are served past the cap and first, so that a crowd of idle
// or busy connections never costs a player his heartbeat.
//
// Two decisions stand on purpose. Replies carry no Access-Control-Allow-Origin header: with one, any page
// open in the phone's browser could play against the host. A request the host does not answer (no route,
// not a POST, a body that does not read, a refused sender) is closed at once instead of being held until
// the caller's time-out: held ones would let idle callers take the host's few connections. The caller sees
// a transport error either way.
class MyHttpServer {
public:
    // A route's work: the request and its decoded body text; answers the reply, or HttpReply::NoReply().
    // An exception is a handler failure: logged, no reply.
    using RouteHandler = std::function<engine::HttpReply(const engine::HttpRequest&, const std::string&)>;
    using RulesFactory = std::function<std::unique_ptr<HostRules>()>;

    struct Limits {
        size_t maxConnections = 256;       // others' at once: an idle one costs a descriptor, no thread
        size_t maxConnectionsPerPeer = 8;  // a phone sends a request or two at a time
        size_t maxBodyBytes = 64 * 1024;   // bodies are a few kilobytes at most
        int headTimeoutMs = 1000;          // a request head is one packet on the local network
        int readTimeoutMs = 3000;          // the shortest client time-out but one
        size_t handlerThreads = 8;         // routes are short work under the match lock
    };

    static constexpr const char* kDecodeFailure = "can not deCompress";
    static constexpr const char* kReplyType = "application/json; charset=utf-8";

    static MyHttpServer& Instance();

    // False, logged, when the path already has a handler.
    static bool AddRoute(const std::string& path, RouteHandler handler);
    // The rules made by each Setup; none: the server serves whatever routes were added.
    static void SetRulesFactory(RulesFactory factory);
    // The decoded text of a body value, or kDecodeFailure (logged) when any step fails.
    static std::string GetData(std::string_view text);
    // A 200 reply with the record written plain and encoded.
    template <class R>
    requires requires(const R& r) { r.ToJson(); }
    static engine::HttpReply Response(const R& record) { return Response(record.ToJson()); }
    static engine::HttpReply Response(const nlohmann::ordered_json& json);
    // The same reply for the text of a prepared request-style body, closed here, or for a plain text. Named
    // apart: a JSON value converts to anything, so overloads of Response would be ambiguous.
    static engine::HttpReply ResponseForm(VxForm& form);
    static engine::HttpReply ResponseText(std::string_view text);

    // Listens on `address` (numeric) and `port` with fresh rules; a running server stops first. False,
    // logged, when the address cannot be bound.
    bool Setup(const std::string& address, int port);
    // Waits for running requests, then clears the routes and ends the rules. Harmless when stopped.
    void Stop();
    void UploadWifiResult();
    bool Running() const { return listener_.Running(); }
    // The numeric address of the current start: the host's own, the only one a room is created from.
    const std::string& Address() const { return address_; }
    int Port() const { return listener_.Port(); }
    void SetLimits(const Limits& limits) { limits_ = limits; }
    // The joined guest's numeric address: served first from now on, as the host's own is, in place of any
    // guest before. Any thread.
    void SetGuestAddress(const std::string& address);

    // Stops and forgets the rules factory and limits (test reset).
    static void Reset();

private:
    MyHttpServer() = default;
    // `what` names the reply in the "Rsp:" line instead of its text.
    static engine::HttpReply Encoded(const std::string& text, const std::string& what);
    static engine::HttpReply Dispatch(const engine::HttpRequest& request);
    static std::shared_ptr<const RouteHandler> FindRoute(const std::string& path);

    static inline std::mutex routesMutex_;
    static inline std::map<std::string, std::shared_ptr<const RouteHandler>> routeTable;
    static inline RulesFactory factory_;

    engine::HttpListener listener_;
    std::unique_ptr<HostRules> serverHandler;
    Limits limits_;
    std::string address_;
};

}  // namespace game
