#pragma once

#include <string>
#include <utility>

#include "engine/core/Object.h"
#include "src/data/replies/NetResponse.h"
#include "src/net/NetCallback.h"

namespace game {

class BaseWindow;

// Settling a decided online duel with the server, for its battle window: the result is written to the
// pending record first (a new result never inherits the code of an older one), a one-use code is fetched
// and stored in the record, the result goes up with it, and once the server has answered at all the record
// is no longer pending. An accepted result updates the offers, counters and balances and hands over to the
// result window (a loss asks for the lose gift first); a refusal shows its error and leads home; a failed
// request offers "Retry" (the upload keeps its code) and "Cancel", which leads home with the record still
// pending for the next login. The busy overlay covers every request. Answers run only while the owning
// window lives. Main thread.
class DuelResultUpload {
public:
    explicit DuelResultUpload(engine::Handle<BaseWindow> owner) : owner_(std::move(owner)) {}

    // Plays the outcome's sound, records the result and asks for the code.
    void Start();

    void ReGetVertification();
    void OnGetVertificationCode(const NetResponse& response);
    void OnRetry();
    void OnUploadRes(const NetResponse& response);
    void OnUploadFail(const NetResponse& response);
    // Every window closed, the match scene told to go, the home screen behind the loading screen.
    static void OnCancel();
    // Into the result window: the scene goes, the music pauses, every window closes and `FinalRes` opens
    // over `Bg` with the video coins of the player's ad configuration (and the hunting scores with
    // `isHunting`).
    static void HandOver(bool isHunting = false);

private:
    template <class F>
    NetCallback Answer(F handler);
    void Offer(const std::string& error, void (DuelResultUpload::*retry)());

    engine::Handle<BaseWindow> owner_;
    std::string code_;  // the code this upload fetched
};

}  // namespace game
