#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "src/data/replies/NetResponse.h"

namespace game {

// The loss upload of an online duel the player left by staying away from the app: a one-use code, then the
// result as a loss with that code, then "Msg_BreakConnect". It runs after the scene controller is gone, so
// it keeps its own copy of the result and uses only the server client, the window manager and the bus; its
// answers are bound to the server client, which lives for the whole run. A failed code request offers
// "Retry" (asks again) and "Cancel"; a failed upload offers "Retry" (with the same code) and "Cancel"; a
// refused upload shows its error with "Continue". "Cancel" and "Continue" also send "Msg_BreakConnect".
// Main thread.
class DuelBreakUpload {
public:
    struct Loss {
        int round = 0;    // the sets closed before the player left
        int matchId = 0;  // the arena id
        nlohmann::ordered_json record;
    };

    // Asks for the code; the rest follows the answers.
    static void Start(Loss loss);

private:
    struct State {
        Loss loss;
        std::string code;  // the code of this upload's own fetch
    };
    using Shared = std::shared_ptr<State>;

    static void ReGetVertification(const Shared& state);
    static void OnGetVertificationCode(const Shared& state, const NetResponse& response);
    static void OnRetry(const Shared& state);  // the upload again, with the stored code
    static void OnUploadRes(const Shared& state, const NetResponse& response);
    static void OnCancel();
};

}  // namespace game
