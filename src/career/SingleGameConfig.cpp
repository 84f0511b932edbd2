#include "src/career/SingleGameConfig.h"

#include "src/shell/GameSingletons.h"
#include "src/shell/MessageDefine.h"
#include "src/shell/UnsafeMsgCenter.h"
#include "src/verararo/ArrowCotrl.h"
#include "src/verararo/Target.h"
#include "src/verararo/TargetSurface.h"

namespace game {

LevelInfo SingleGameConfig::config;
engine::Handle<Target> SingleGameConfig::CurTarget;
engine::Handle<ArrowCotrl> SingleGameConfig::curActrl;
std::vector<engine::Handle<TargetSurface>> SingleGameConfig::hitTargetList;

namespace {
const bool registered = [] {
    GameSingletons::OnReset([] { SingleGameConfig::Reset(); });
    return true;
}();
}  // namespace

SingleGameConfig& SingleGameConfig::GetInstance() {
    (void)registered;
    static SingleGameConfig instance;
    return instance;
}

void SingleGameConfig::AddHit(int num) {
    HitNum += num;
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_HitNum);
}

void SingleGameConfig::Reset() {
    config = LevelInfo();
    CurTarget.Reset();
    curActrl.Reset();
    hitTargetList.clear();
    GetInstance() = SingleGameConfig();
}

}  // namespace game
