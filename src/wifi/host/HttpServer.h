#pragma once

#include <atomic>

#include "engine/core/Component.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

class MyHttpServer;

// Starts and stops the match server when the bus asks, and carries the settlement from the request
// threads to the main thread. Lives on a persistent object from start-up, so it hears the bus in the
// Wi-Fi lobby and matches. Main thread, but for checkUploadState.
class HttpServer : public engine::Component {
public:
    static constexpr float kCheckSeconds = 1.0f;  // unscaled seconds between settlement checks

    // Raised by a request thread when a settlement is due; cleared on the main thread.
    static inline std::atomic<bool> checkUploadState{false};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    float Count() const { return count; }

private:
    void OnStartServer(const funmsg::Payload&);
    void OnStopServer(const funmsg::Payload&);
    void UploadWifiResult(const funmsg::Payload&);

    MyHttpServer* server = nullptr;
    float count = 0;  // unscaled seconds towards the next check; keeps its remainder
    bool registered_ = false;
};

}  // namespace game
