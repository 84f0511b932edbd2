/*
 * Supplies the asymmetric arena's own parts to the search flow that MatchSearchWindow runs. The
 * overrides read the arena from curEntry and the opponent from resData in the shared
 * OneVsOneGameConfig, so both stakes follow that state rather than copies in the window. The
 * player's box is drawn on entering, the opponent's when ShowOpponentStake is called.
 */
#include "src/challenge/asymmetry/AsymmetryMatchWindow.h"

#include <array>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/data/cache/DataCache.h"
#include "src/duel/match/MatchSearchArt.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/scenes/ManagerScene.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using C = OneVsOneGameConfig;

// For "boxOpp" the first kind gets the group path "boxOpp/card1" and the count path
// "boxOpp/card1/count". The strings are locals, so the pointers passed to Bind are good just for
// that call.
void BindBox(AsymmetricBoxView& view, engine::GameObject& root, const std::string& box) {
    const std::string image = box + "/boxImage";
    std::array<std::string, AsymmetricBoxView::kKinds> groups, counts;
    for (size_t k = 0; k < groups.size(); ++k) {
        groups[k] = box + "/card" + std::to_string(k + 1);
        counts[k] = groups[k] + "/count";
    }
    view.Bind(root, image.c_str(), {groups[0].c_str(), groups[1].c_str(), groups[2].c_str()},
              {counts[0].c_str(), counts[1].c_str(), counts[2].c_str()});
}

}  // namespace

void AsymmetryMatchWindow::Awake() {
    MatchSearchWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    vs_ = TemplateChild(root, "vs");
    boxOpp_ = TemplateChild(root, "boxOpp");
    totalCoin_ = TemplateChild(root, "totalObj/totalCoin");
    BindBox(selfBox_, root, "selfBox");
    BindBox(oppBox_, root, "boxOpp");
}

int AsymmetryMatchWindow::Fee() const { return C::curEntry ? C::curEntry->fee : 0; }

int AsymmetryMatchWindow::OppStake() const {
    const OppInfoData* opp = Opponent();
    return opp ? opp->bet_coin : 0;
}

// Points into resData, so the result must not be kept after resData is replaced or cleared.
const OppInfoData* AsymmetryMatchWindow::Opponent() const {
    return C::resData ? &C::resData->data.opp_info : nullptr;
}

// Returns the shared slot itself, so a picture assigned through this reference lands in
// OneVsOneGameConfig.
std::shared_ptr<const std::string>& AsymmetryMatchWindow::OpponentPicture() { return C::player2Tex; }

const char* AsymmetryMatchWindow::SceneName() const { return ManagerScene::OneVsOneGame; }

void AsymmetryMatchWindow::ReturnTo(UIManager& ui) { ui.Show(UIWindowName::Asymmetry); }

bool AsymmetryMatchWindow::Cancelable() const {
    const engine::GameObject* cancel = cancelObj_.Get();
    return cancel && cancel->ActiveInHierarchy();
}

void AsymmetryMatchWindow::OnEnter() {
    MatchSearchWindow::OnEnter();
    // The arena is a local copy that outlives the Show call below; an id without an arena hides
    // the box.
    const std::optional<AsymmetricMatchInfo> arena =
        DataCache::Instance().GetAsymmetricMatchInfoById(C::curEntry ? C::curEntry->id : 0);
    selfBox_.Show(arena ? &arena->box_info : nullptr, true, sprites);
}

void AsymmetryMatchWindow::SendMatch() {
    HttpNetWork::GetInstance()->GetAsymmetricMatchResult(C::pvpEntry, MatchReply());
}

bool AsymmetryMatchWindow::TakeReply(const NetResponse& response) {
    return TakeDuelReply(response, "AsymmetryMatchWindow");
}

void AsymmetryMatchWindow::ShowOpponentStake(const OppInfoData* opp) {
    // Without an opponent the fee text and box keep their last content, but the swap from "vs" to
    // the pot below still happens.
    if (opp) {
        SetPartText(oppFee_, MatchSearchArt::Grouped(opp->bet_coin));
        const std::optional<AsymmetricBoxInfo> box =
            DataCache::Instance().GetAsymmetricBoxInfoById(opp->box_id);
        // No bonus here: Counts would apply the current rule from this player's cache to the
        // opponent's cards.
        oppBox_.Show(box ? &*box : nullptr, false, sprites);
    }
    SetShown(vs_, false);
    SetShown(totalCoin_, true);
    SetShown(boxOpp_, true);
}

}  // namespace game
