/*
 * Supplies the shared search with the requests, stakes and scene of two games, the duel and the
 * hunt, with isHuntingModel choosing between their static states. The duel and a paid hunt send
 * the match request at once; a free hunt first fetches a code, which OnGetCode stores for
 * SendMatch. An accepted reply goes into the chosen game's state, where Opponent and the match
 * find it.
 */
#include "src/duel/match/MatchWindow.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/data/store/JsonMapper.h"
#include "src/duel/match/MatchSearchArt.h"
#include "src/duel/state/HuntingGameConfig.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VertificationCondom.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/Lobby.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;
using H = HuntingGameConfig;

}  // namespace

int MatchWindow::Fee() const {
    const std::shared_ptr<EntryData>& entry = isHuntingModel ? H::curEntry : C::curEntry;
    // Without a chosen entry the stake is 0.
    return entry ? entry->fee : 0;
}

// Null until a reply has been stored. The pointer leads into resData, so it must not be kept past
// the next reply.
const OppInfoData* MatchWindow::Opponent() const {
    if (isHuntingModel) return H::resData ? &H::resData->data.opp_info : nullptr;
    return C::resData ? &C::resData->data.opp_info : nullptr;
}

std::shared_ptr<const std::string>& MatchWindow::OpponentPicture() {
    // A reference to the static holder: what the base class resets or stores through it outlives
    // this window.
    return isHuntingModel ? H::player2Tex : C::player2Tex;
}

const char* MatchWindow::SceneName() const {
    return isHuntingModel ? ManagerScene::HuntingGame : ManagerScene::OneVsOneGame;
}

void MatchWindow::ReturnTo(UIManager&) { Lobby::ShowWithTop(HomePageEnum::Match); }

void MatchWindow::OnEnter() {
    // The base class sets the sprite, so it runs first; SetNativeSize then takes the size of the
    // new picture.
    MatchSearchWindow::OnEnter();
    if (FreeMatch)
        if (engine::GameObject* o = selfImg_.Get())
            if (auto* image = o->GetComponent<engine::Image>()) image->SetNativeSize();
    // The opponent's counter starts at the player's own fee.
    SetPartText(oppFee_, MatchSearchArt::Grouped(Fee()));
}

// ---- The requests.

void MatchWindow::StartSearch() {
    if (isHuntingModel && FreeMatch) {
        RequestCode();
    } else {
        SendMatch();
    }
}

void MatchWindow::SendMatch() {
    HttpNetWork& net = *HttpNetWork::GetInstance();
    if (!isHuntingModel) {
        net.GetMatchResult(C::pvpEntry, FreeMatch, MatchReply());
        return;
    }
    // Id 0 is sent when no entry is chosen. A retry after a failed request comes back here, not to
    // RequestCode, and so sends the same stored code.
    const int id = H::curEntry ? H::curEntry->id : 0;
    net.RequestHuntingMatchInfo(id, FreeMatch, HttpNetWork::vertificationCode, MatchReply());
}

void MatchWindow::RequestCode() {
    HttpNetWork::GetInstance()->GetVertificationCode(NetCallback::Bind(this, &MatchWindow::OnGetCode));
}

// A refused code is treated like the window's other refusals: its error, then cancel.
void MatchWindow::OnGetCode(const NetResponse& response) {
    if (response.IsError) {
        Offer(response.Error, &MatchWindow::RequestCode);
        return;
    }
    const std::optional<std::string> code = VertificationCondom::ReadCode(response);
    if (!code) {
        Refuse(response.Error);
        return;
    }
    // Stored before SendMatch, which reads the code from there.
    HttpNetWork::vertificationCode = *code;
    SendMatch();
}

// ---- The replies.

bool MatchWindow::TakeReply(const NetResponse& response) {
    return isHuntingModel ? TakeHuntingReply(response) : TakeDuelReply(response, "MatchWindow");
}

bool MatchWindow::TakeHuntingReply(const NetResponse& response) {
    std::string error;
    std::optional<HuntingCondom> reply =
        JsonMapper::ReadObject<HuntingCondom>(response.Data, JsonMapper::Mode::Plain, error);
    if (!reply) {
        engine::Log::Error("MatchWindow: the hunting match reply does not read: " + error);
        return false;
    }
    // Stored before the steps below, since the balances are applied from resData and no longer
    // from `reply`, whose contents have been moved out.
    H::resData = std::move(*reply);
    H::CheckMatchData();
    H::Init();
    H::resData->data.balances.Apply("MatchWindow", ServerBalances::Show::Now, ServerBalances::Show::Now);
    H::MakeWindList();
    if (FreeMatch && H::curEntry) {
        const std::optional<EntryCondom>& list = DataCache::Instance().huntingEntryData;
        // Ids count from 1 and the list from 0, so id 1 is at index 0. Id 0 would turn into a huge
        // unsigned index, which the test for at least 1 also rules out; with five entries, id 6
        // gives index 5 and is skipped.
        const size_t at = static_cast<size_t>(H::curEntry->id - 1);
        if (list && H::curEntry->id >= 1 && at < list->data.size()) {
            // The cached record itself is changed, so the free hunt just accepted shows there
            // without a new request: a count of 3 becomes 2, and the cooldown starts at its full
            // value.
            EntryData& record = *list->data[at];
            record.count -= 1;
            record.ad_cd = kFreeHuntingCooldown;
        }
    }
    return true;
}

}  // namespace game
