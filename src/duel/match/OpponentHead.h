#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/EngineFwd.h"

namespace game {

struct OppInfoData;

// The opponent's head picture of the match windows. A built-in head is drawn at once; otherwise the picture
// at the opponent's address is downloaded, kAttempts tries of kTimeoutSeconds each, a body counting only as
// a PNG or JPEG picture, and handed on as its bytes (nothing decodes them). Answers that arrive after the
// loader is gone are dropped. Main thread.
class OpponentHead {
public:
    static constexpr int kTimeoutSeconds = 30;
    static constexpr int kAttempts = 2;
    using Done = std::function<void(std::shared_ptr<const std::string> picture)>;

    static bool IsPicture(const std::string& bytes);

    // `done` is called once: with the downloaded picture, or with none for a built-in head (drawn on `image`,
    // which may be null), an empty address or the last failed try. Each failed try adds 1 to `*failures`,
    // which lives as long as this loader.
    void Load(const OppInfoData& opp, engine::Image* image, int* failures, Done done);

private:
    void Download(const std::string& url, int* failures, Done done);

    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace game
