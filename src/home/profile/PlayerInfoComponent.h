#pragma once

#include "engine/EngineFwd.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "src/shell/bus/UnsafeMsgCenter.h"

namespace game {

// The local player's name, nation flag, head and frame wherever a layout shows them outside the profile.
// Filled whole at its first frame and at every later showing; between showings it follows the nation, picture,
// social-name and frame notices. Its rules differ from the profile's: the Facebook name is asked for at every
// fill, a missing Facebook picture leaves the head as it is, and the WeChat head and the picture notice look
// only under the Facebook id.
//
// Lifecycle: Awake finds the parts and registers the four listeners (kept until the component goes); Start and
// every later OnEnable fill. Layout parts, each optional: "myName" (text), "flag", "head", "headFrame"
// (images). Main thread.
class PlayerInfoComponent : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool Inited() const { return inited; }

private:
    void Listen(bool on);
    void Refresh();
    void OnNameChange();
    void OnHeadChange();
    void OnNationChange(const funmsg::Payload& = {});
    void OnHeadDownloaded(const funmsg::Payload& data);
    void OnFBRequested(const funmsg::Payload& data);
    void OnHeadFrameChange(const funmsg::Payload& = {});
    void SetName(const std::string& name);

    engine::Handle<engine::Text> myName;
    engine::Handle<engine::Image> flag;
    engine::Handle<engine::Image> head;
    engine::Handle<engine::Image> headFrame;
    bool inited = false;
};

}  // namespace game
