/*
 * Runs one career request from a tap to a window. Open raises the Waiting overlay and sends one of
 * two requests; both end in OnReply, which lowers the overlay and then takes one of three ways: a
 * retry dialog, a one-button message or the profile window. The setup callbacks given to the
 * window manager hold copies of what they show, since the response and the parsed reply live only
 * as long as OnReply runs.
 */
#include "src/challenge/rank/CareerLookup.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "src/data/cache/CareerCondom.h"
#include "src/data/cache/DataCache.h"
#include "src/data/cache/ProfileRoad.h"
#include "src/net/HttpNetWork.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/widgets/text/Term.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void CareerLookup::Open(const RankCellData& row, bool own, engine::Handle<engine::Object> owner,
                        std::function<void()> retry) {
    UIManager* ui = UIManager::Instance();
    HttpNetWork* net = HttpNetWork::GetInstance();
    if (!ui || !net) {
        engine::Log::Error("Rank: no window manager or server client; the career cannot open");
        return;
    }
    ui->Show(UIWindowName::Waiting);
    // The row and `retry` are held by value: the reply comes back after Open has returned, when
    // the caller's reference may no longer be valid.
    NetCallback done(std::move(owner), [row, own, retry = std::move(retry)](const NetResponse& response) {
        OnReply(response, row, own, retry);
    });
    if (own) {
        net->GetCareerInfo(std::move(done));
    } else {
        net->GetRankCareerInfo(row.user_id, std::move(done));
    }
}

void CareerLookup::OnReply(const NetResponse& response, const RankCellData& row, bool own,
                           const std::function<void()>& retry) {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::Waiting);
    // The transport failure is tested before parsing, as only this case offers to run the request
    // again through `retry`.
    if (response.IsError) {
        const std::string error = response.Error;
        ui->Show(UIWindowName::TipsDoubleButton, true, [error, retry](BaseWindow* window) {
            auto* tips = dynamic_cast<TipsDoubleButtonWindow*>(window);
            if (!tips) return;
            tips->SetTipInfo(error, Term("Retry"), Term("Cancel"));
            tips->OnClickLeftButton = retry;
        });
        return;
    }
    const std::optional<CareerCondom> reply = CareerCondom::Read(response.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->code != "200" || !reply->data) {
        // A refusal with another code is an expected answer and is not logged; code 200 without
        // data means that the body did not parse into a career.
        if (reply && reply->code == "200")
            engine::Log::Error("Rank: the career reply does not read: " + reply->error);
        const std::string error = response.Error;
        ui->Show(UIWindowName::TipsSingleButton, true, [error](BaseWindow* window) {
            if (auto* tips = dynamic_cast<TipsSingleButtonWindow*>(window))
                tips->SetTipInfo(error, Term("Continue"));
        });
        return;
    }
    // The cache must be written before the profile window is shown: the card of the own row
    // carries no career, so a later write would leave the window with the previous record.
    if (own) DataCache::Instance().careerData = *reply->data;
    const CareerData career = *reply->data;
    ui->Show(UIWindowName::Profile, true, [own, career, row](BaseWindow* window) {
        // The own record comes from the cache; the own row shows no challenge record button.
        ProfileRoad::Card card;
        card.self = own;
        card.showChallenge = !own;
        if (!own) {
            card.career = career;
            card.row = row;
        }
        ProfileRoad::Fill(window, card);
    });
}

}  // namespace game
