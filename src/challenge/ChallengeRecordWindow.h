#pragma once

#include <memory>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/cache/ChallengeRecordWrapper.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/FadeInOutWindow.h"

namespace game {

// The challenge history (window ChallengeRecord): the count and rates the server keeps, then one row
// (ChallengeCareerCell, from the row template kCellPath) per past challenge in the server's order. It asks
// the sync service on entry ("Msg_ChallengeCareer") and again a second after each failed answer, without
// limit or dialog, the busy marker up until an answer arrives; a reply without `data` lists nothing. Rows are
// made one in the first frame, then four a frame. Closing destroys it and brings the top bar back. Layout
// parts: "waiting", "empty", "root" (the rows' parent), "total", "win", "lose", "draw", "closeBtn". Main
// thread.
class ChallengeRecordWindow : public FadeInOutWindow {
public:
    static constexpr const char* kCellPath = "prefab/ui/challenge/ChallengeCareerCell";
    static constexpr float kRetrySeconds = 1;
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr size_t kRowsPerFrame = 4;

    ChallengeRecordWindow() : FadeInOutWindow(kFadeSeconds) {}

    void Awake() override;
    void RequestCareer();
    void OnClickClose();

protected:
    void OnEnter() override;
    void OnBack() override;

private:
    void Listen(bool on) override;
    void OnCareerComplete(const funmsg::Payload& data);
    engine::Routine RequestLater();
    engine::Routine BuildRows(std::vector<ChallengeRecord> records);

    engine::Handle<engine::GameObject> waiting, empty, root;
    engine::Handle<engine::Text> total, win, lose, draw;
    bool listening_ = false;
};

}  // namespace game
