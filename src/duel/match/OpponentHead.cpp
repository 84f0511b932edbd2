/*
 * Settles the opponent's head through one callback: at once for a built-in head or an empty
 * address, later for a download, which starts itself again from its own failed answer.
 */
#include "src/duel/match/OpponentHead.h"

#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "src/data/player/HeadPicture.h"
#include "src/duel/state/OppInfoData.h"

namespace game {

// Only the leading signature is compared; a body shorter than the signature, even an empty one,
// simply compares unequal.
bool OpponentHead::IsPicture(const std::string& bytes) {
    static const std::string png("\x89PNG\r\n\x1a\n", 8);
    static const std::string jpeg("\xff\xd8\xff", 3);
    return bytes.compare(0, png.size(), png) == 0 || bytes.compare(0, jpeg.size(), jpeg) == 0;
}

void OpponentHead::Load(const OppInfoData& opp, engine::Image* image, int* failures, Done done) {
    if (opp.head_id != 0) {
        HeadPicture::Show(image, HeadPicture::BuiltIn(opp.head_id));
        done(nullptr);
    } else if (opp.icon_url.empty()) {
        done(nullptr);
    } else {
        Download(opp.icon_url, failures, std::move(done));
    }
}

void OpponentHead::Download(const std::string& url, int* failures, Done done) {
    std::weak_ptr<bool> alive = alive_;
    engine::HttpClient::Instance().Get(
        url, kTimeoutSeconds, [this, alive, url, failures, done](const engine::HttpResult& r) {
            // The weak pointer expires with the loader, so this test comes before any use of this
            // or failures.
            if (!alive.lock()) return;
            if (!r.transportError && r.status == 200 && IsPicture(r.body)) {
                done(std::make_shared<const std::string>(r.body));
                return;
            }
            engine::Log::Warning("OpponentHead: the opponent's head picture did not download (status " +
                                 std::to_string(r.status) + (r.transportError ? ", " + r.error : "") + ")");
            // Load does not reset the counter: from 0, the first failure makes it 1 and tries
            // again, the second makes it 2 and gives up.
            if (++*failures < kAttempts) {
                Download(url, failures, done);
                return;
            }
            done(nullptr);
        });
}

}  // namespace game
