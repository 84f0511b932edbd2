#pragma once

#include "src/home/profile/ChoiceCell.h"

namespace game {

// A frame cell of the avatar window: a locked frame names the ladder grade of its id. A choice sets
// UserData::selectHeadFrame, sends "Msg_HeadFrameSelect" with the id (every cell moves its mark) and then
// "Msg_HeadFrameChange" (every frame display redraws). Layout parts: "select", "lock". Main thread.
class SingleHeadFrame : public ChoiceCell {
public:
    void Awake() override;
    void OnDestroy() override;

private:
    const char* KindName() const override { return "Frame"; }
    bool Unlocked() const override;
    bool RefusedByLock() const override { return Locked(); }
    std::string LockText() const override;
    int Chosen() const override;
    void Upload(NetCallback callback) override;
    void Accept() override;

    void Listen(bool on);
    void OnSelectHeadFrame(const funmsg::Payload& data);
};

}  // namespace game
