#include "src/net/WebRequest.h"

#include <utility>

#include "engine/core/Log.h"
#include "src/data/player/UserData.h"
#include "src/data/replies/LogMask.h"
#include "src/net/NetMsgHelper.h"
#include "src/net/VxForm.h"

namespace game {

WebRequest::WebRequest(std::string url, std::string data, bool encrypt)
    : url_(std::move(url)), data_(std::move(data)), bEncrypt_(encrypt) {}

std::shared_ptr<WebRequest> WebRequest::Post(const std::string& url, VxForm& form, bool encrypt) {
    std::string body = form.ReadyToSend();
    engine::Log::Info("Send:" + url + "_" + LogMask::RequestBody(body));
    return std::make_shared<WebRequest>(url, std::move(body), encrypt);
}

void WebRequest::Send(std::function<void()> done) {
    if (sent_) {
        engine::Log::Error("WebRequest: " + url_ + " was sent already; a request goes out once");
        return;
    }
    sent_ = true;
    // The key is read from the resources here, on the main thread; the encoding only uses it.
    if (bEncrypt_) NetMsgHelper::LoadKey();
    std::weak_ptr<WebRequest> weak = weak_from_this();
    read_ = std::make_shared<Read>();
    id_ =
        // The body is compressed and encoded on the network thread, not in the frame. The encoded text is not
        // logged: anyone with the key could read the masked fields back out of it.
        engine::HttpClient::Instance().PostWith(
            url_,
            [body = data_, encrypt = bEncrypt_] {
                return engine::Url::Fields{{kFormField, NetMsgHelper::EncodeBody(body, encrypt)}};
            },
            timeout_,
            [weak, done = std::move(done)](const engine::HttpResult& result) {
                auto self = weak.lock();
                if (!self || self->done_) return;
                self->result_ = result;
                self->done_ = true;
                if (done) done();
            },
            // The reply is decoded and its header read off the frame too.
            [read = read_, encrypt = bEncrypt_](const engine::HttpResult& result) {
                if (result.transportError || result.status != 200) return;
                std::string error;
                read->decoded = NetMsgHelper::DecodeBody(result.body, encrypt, &error);
                if (read->decoded) {
                    read->header = NetBaseData::Parse(*read->decoded);
                    read->headerRead = true;
                }
                read->done = true;
            });
}

void WebRequest::Abort() {
    if (id_ != 0) engine::HttpClient::Instance().Abort(id_);
}

void WebRequest::Dispose() {
    Abort();
    id_ = 0;
    result_ = engine::HttpResult{};
    text_.reset();
    read_.reset();
}

const std::string& WebRequest::Text() {
    if (!text_) {
        // done_ is set on the main thread after the worker finished with read_.
        if (done_ && read_ && read_->done) {
            text_ = Report(result_.body, std::move(read_->decoded));
        } else {
            text_ = GetData(result_.body);
        }
    }
    return *text_;
}

const std::optional<NetBaseData>* WebRequest::Header() const {
    return done_ && read_ && read_->done && read_->headerRead ? &read_->header : nullptr;
}

std::string WebRequest::GetData(const std::string& text) const {
    std::string error;
    return Report(text, NetMsgHelper::DecodeBody(text, bEncrypt_, &error));
}

std::string WebRequest::Report(const std::string& text, std::optional<std::string> decoded) const {
    if (!decoded) {
        engine::Log::Error("Decompress_Error:   user_id: " + UserData::GetInstance().user_id +
                           "  interface: " + url_ + "  SendData: " + LogMask::RequestBody(data_) +
                           "  ReceiveData: " + LogMask::Digest(text));
        return kDecodeFailure;
    }
    engine::Log::Info("DeCompress_" + url_ + "_:" + LogMask::Reply(*decoded));
    return std::move(*decoded);
}

}  // namespace game
