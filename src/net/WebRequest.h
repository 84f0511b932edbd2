#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/HttpClient.h"
#include "src/data/replies/NetBaseData.h"

namespace game {

class VxForm;

// One encoded POST to the game server: the body goes out as the form field "data", the reply text comes back
// encoded the same way. Made by Post, started by Send, ended by Abort and Dispose. Main thread.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
public:
    static constexpr const char* kFormField = "data";
    static constexpr const char* kDecodeFailure = "can not deCompress";
    static constexpr int kDefaultTimeoutSeconds = 15;

    // Closes `form` and prepares the POST to `url`; nothing is sent yet. The body is encoded when it is sent,
    // on the network thread.
    static std::shared_ptr<WebRequest> Post(const std::string& url, VxForm& form, bool encrypt);

    // Starts the POST. `done` runs once, on the main thread in a later frame, when the transfer has ended
    // (answer, failure or time-out); never after Abort or Dispose, nor once the last owner let go.
    void Send(std::function<void()> done);
    // Cancels the transfer; `done` will not run.
    void Abort();
    // Releases the transfer and the reply.
    void Dispose();

    int Timeout() const { return timeout_; }
    void SetTimeout(int seconds) { timeout_ = seconds; }
    const std::string& Url() const { return url_; }
    bool IsDone() const { return done_; }
    // Why the transfer failed without an HTTP answer.
    const std::string& Error() const { return result_.error; }
    // The request failed without an HTTP answer, including a time-out.
    bool IsError() const { return result_.transportError; }
    long long ResponseCode() const { return result_.transportError ? 0 : result_.status; }
    // The reply text as received.
    const std::string& Encrypt_Text() const { return result_.body; }
    // The decoded reply. A reply with status 200 is decoded on the network thread; the log lines of the
    // decoding are written at the first read.
    const std::string& Text();
    // NetBaseData::Parse(Text()) as read on the network thread, or null when it was not read there.
    const std::optional<NetBaseData>* Header() const;
    // The plain body that was sent.
    const std::string& Data() const { return data_; }
    bool BEncrypt() const { return bEncrypt_; }

    // Decodes one reply text. A text that cannot be decoded gives kDecodeFailure and an error line.
    std::string GetData(const std::string& text) const;

    // A reply read on the network thread; handed to the main thread with the result, through the queue.
    struct Read {
        bool done = false;
        std::optional<std::string> decoded;
        bool headerRead = false;  // decoded, and `header` holds what it parsed to
        std::optional<NetBaseData> header;
    };

    WebRequest(std::string url, std::string data, bool encrypt);

private:
    std::string url_;
    std::string data_;
    bool bEncrypt_ = true;
    int timeout_ = kDefaultTimeoutSeconds;
    engine::HttpClient::Id id_ = 0;
    bool sent_ = false;
    bool done_ = false;
    engine::HttpResult result_;
    std::optional<std::string> text_;
    std::shared_ptr<Read> read_;
    // The log lines and the text of a decoding.
    std::string Report(const std::string& text, std::optional<std::string> decoded) const;
};

}  // namespace game
