#include "src/wifi/lobby/RoomPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "src/data/JsonMapper.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/net/NetResponse.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/TemplatePart.h"
#include "src/wifi/RealPVPGameData.h"
#include "src/wifi/lobby/HomeSearchWindow.h"

namespace game {

namespace {
UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }
}  // namespace

void RoomPanel::Awake() {
    engine::GameObject& tree = *GetGameObject();
    cancelObj = engine::Handle<engine::GameObject>(TemplateChild(tree, "cancelObj"));
    if (auto* leave = TemplatePart<engine::Button>(tree, "cancelObj"))
        leave->OnClick().AddListener([this] { OnClickQuitRoom(); });
    Bus().Register(MessageDefine::Msg_QuitRoom, funmsg::Bind(this, &RoomPanel::OnQuitRoom));
}

void RoomPanel::OnDestroy() {
    isDetroy = true;
    Bus().Remove(MessageDefine::Msg_QuitRoom, funmsg::Bind(this, &RoomPanel::OnQuitRoom));
}

void RoomPanel::SetParentPanel(HomeSearchWindow* lobby) {
    parentPanel = engine::Handle<HomeSearchWindow>(lobby);
}

void RoomPanel::OnEnable() {
    inRoom = true;
    if (engine::GameObject* leave = cancelObj.Get()) leave->SetActive(true);
}

void RoomPanel::OnDisable() {
    inRoom = false;
    info.reset();
}

void RoomPanel::Fresh(const RoomInfo& data) { info = data; }

void RoomPanel::OnClickQuitRoom() { RequestQuit(); }

void RoomPanel::QuitRoom() {
    const engine::GameObject* leave = cancelObj.Get();
    if (leave && leave->ActiveInHierarchy()) RequestQuit();
}

// The host's server goes with its room, so the host leaves without asking; the joiner asks the host.
void RoomPanel::RequestQuit() {
    if (RealPVPGameData::my_index == 1) {
        ForceQuit();
        return;
    }
    HttpNetWork::GetInstance()->QuitRoom(NetCallback::Bind(this, &RoomPanel::OnQuitResponse));
}

void RoomPanel::OnQuitResponse(const NetResponse& response) {
    if (isDetroy || !inRoom) return;
    if (response.NetWorkError) {
        engine::Log::Info("退出失败！网络错误！");
        return;
    }
    std::string error;
    const auto reply = JsonMapper::ReadObject<BareReply>(response.Data, JsonMapper::Mode::Plain, error);
    const std::string code = reply ? reply->code : "";
    if (code == "200") {
        engine::Log::Info("退出成功！！");
        ForceQuit();
    } else if (code == "1007") {
        engine::Log::Info("退出失败！！");
    } else {
        engine::Log::Info("退出失败！！" + code);
        Invoke("RequestQuit", kQuitRetrySeconds, [this] {
            if (inRoom) RequestQuit();
        });
    }
}

void RoomPanel::OnQuitRoom(const funmsg::Payload&) {
    if (inRoom) ForceQuit();
}

void RoomPanel::ForceQuit() {
    inRoom = false;
    info.reset();
    OneVsOneGameConfig::battleData.reset();
    RealPVPGameData::oppData.reset();
    Bus().RunListener(MessageDefine::Msg_StopHeartBeat);
    if (HomeSearchWindow* lobby = parentPanel.Get()) lobby->OnQuitRoom();
}

}  // namespace game
