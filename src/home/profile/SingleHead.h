#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "src/home/profile/ChoiceCell.h"

namespace game {

// A head cell of the avatar window. Head 0 is the social picture: shown only to Facebook and WeChat players,
// it draws their picture (asking for the Facebook one when it has not arrived). Heads 0 to 15 are always
// chosen whatever their lock mark; a locked head from 16 on names the ladder grade id - 16. A choice sets
// UserData::selectHead, sends "Msg_SelectHead" with the id (every cell moves its mark) and
// "Msg_HeadDownloaded" with the Facebook id for head 0, the user id otherwise, so that every head display
// redraws. Layout parts: "head" (image), "select", "lock". Main thread.
class SingleHead : public ChoiceCell {
public:
    static constexpr int kFirstGradeHead = 16;

    void Awake() override;
    void OnDestroy() override;

private:
    const char* KindName() const override { return "HEAD"; }
    bool Unlocked() const override;
    bool RefusedByLock() const override { return id >= kFirstGradeHead && Locked(); }
    std::string LockText() const override;
    int Chosen() const override;
    void Upload(NetCallback callback) override;
    void Accept() override;
    void Fill() override;

    void Listen(bool on);
    void OnSelectHead(const funmsg::Payload& data);
    void OnHeadDownloaded(const funmsg::Payload& data);

    engine::Handle<engine::Image> head;
};

}  // namespace game
