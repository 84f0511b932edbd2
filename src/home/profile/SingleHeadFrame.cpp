/*
 * Gives ChoiceCell its frame-specific answers from DataCache's unlocked list and UserData's
 * selection, with Upload and Accept as the two steps of taking a frame. The mark follows the
 * message: Accept announces the id, and OnSelectHeadFrame in each listening cell hands it to
 * MarkChosen.
 */
#include "src/home/profile/SingleHeadFrame.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "src/data/cache/DataCache.h"
#include "src/data/player/UserData.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/bus/MessageDefine.h"

namespace game {

void SingleHeadFrame::Awake() {
    ChoiceCell::Awake();
    Listen(true);
}

void SingleHeadFrame::OnDestroy() { Listen(false); }

void SingleHeadFrame::Listen(bool on) {
    static constexpr std::pair<const char*, void (SingleHeadFrame::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_HeadFrameSelect, &SingleHeadFrame::OnSelectHeadFrame},
    };
    Bus().Listen(on, this, table);
}

bool SingleHeadFrame::Unlocked() const {
    const std::vector<int>& frames = DataCache::Instance().unlockFrames;
    return std::find(frames.begin(), frames.end(), id) != frames.end();
}

// The id is the grade itself, without the offset that SingleHead subtracts.
std::string SingleHeadFrame::LockText() const { return GradeText("Unlock after reaching %% grade", id); }

int SingleHeadFrame::Chosen() const { return UserData::GetInstance().selectHeadFrame; }

void SingleHeadFrame::Upload(NetCallback callback) {
    if (HttpNetWork* net = HttpNetWork::GetInstance()) net->UploadHeadFrame(id, std::move(callback));
}

void SingleHeadFrame::Accept() {
    // Written first, because a display redrawing on the messages below may read the selection from
    // UserData.
    UserData::GetInstance().selectHeadFrame = id;
    Bus().RunListener(MessageDefine::Msg_HeadFrameSelect, id);
    Bus().RunListener(MessageDefine::Msg_HeadFrameChange);
}

void SingleHeadFrame::OnSelectHeadFrame(const funmsg::Payload& data) {
    if (const int* chosen = PayloadAs<int>(data)) MarkChosen(*chosen);
}

}  // namespace game
