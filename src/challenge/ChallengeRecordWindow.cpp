/*
 * Shows the challenge history by asking for it over the message bus and reading the answer from
 * DataCache. OnEnter sends the request, and OnCareerComplete either schedules another one or fills
 * in the totals and starts BuildRows, which spreads the rows over several frames. The retry and
 * the row building are routines of this window, so closing it stops both.
 */
#include "src/challenge/ChallengeRecordWindow.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Text.h"
#include "src/challenge/ChallengeCareerCell.h"
#include "src/data/cache/DataCache.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

// Joins the translated label and the value, so a total of "12" reads as the label followed by ":
// 12". The values are strings and are shown as they came.
void SetText(const engine::Handle<engine::Text>& text, const char* term, const std::string& value) {
    if (engine::Text* t = text.Get())
        t->SetText(engine::LocalizationTable::Instance().Translate(term) + ": " + value);
}

}  // namespace

void ChallengeRecordWindow::Awake() {
    BaseWindow::Awake();
    engine::GameObject& self = *GetGameObject();
    waiting = TemplateChild(self, "waiting");
    empty = TemplateChild(self, "empty");
    root = TemplateChild(self, "root");
    total = Part<engine::Text>(self, "total");
    win = Part<engine::Text>(self, "win");
    lose = Part<engine::Text>(self, "lose");
    draw = Part<engine::Text>(self, "draw");
    // Up before the first request goes out; OnCareerComplete takes it down only on a successful
    // answer, so it stays through the retries.
    if (engine::GameObject* spinner = waiting.Get()) spinner->SetActive(true);
    BindButton("closeBtn", [this] { OnClickClose(); });
}

void ChallengeRecordWindow::Listen(bool on) {
    if (on == listening_) return;
    listening_ = on;
    using W = ChallengeRecordWindow;
    static const std::pair<const char*, void (W::*)(const funmsg::Payload&)> table[] = {
        {MessageDefine::Msg_ChallengeCareerComplete, &W::OnCareerComplete},
    };
    Bus().Listen(on, this, table);
}

void ChallengeRecordWindow::OnEnter() {
    FadeInOutWindow::OnEnter();
    RequestCareer();
}

void ChallengeRecordWindow::OnBack() {
    if (Interactable()) OnClickClose();
}

void ChallengeRecordWindow::RequestCareer() { Bus().RunListener(MessageDefine::Msg_ChallengeCareer); }

engine::Routine ChallengeRecordWindow::RequestLater() {
    co_await engine::WaitRealSeconds(kRetrySeconds);
    RequestCareer();
}

void ChallengeRecordWindow::OnCareerComplete(const funmsg::Payload& data) {
    const bool* ok = PayloadAs<bool>(data);
    // A payload that is not a bool counts as no answer: the marker stays and no retry is
    // scheduled.
    if (!ok) return;
    if (!*ok) {
        StartRoutine(RequestLater());
        return;
    }
    if (engine::GameObject* spinner = waiting.Get()) spinner->SetActive(false);
    // The message says only whether the request succeeded; the history itself is left in the
    // cache.
    const std::optional<ChallengeRecordWrapper>& reply = DataCache::Instance().challengeData;
    if (!reply || !reply->data) {
        engine::Log::Warning("ChallengeRecordWindow: the history reply carries no data; nothing is listed");
        if (engine::GameObject* notice = empty.Get()) notice->SetActive(true);
        return;
    }
    const ChallengeRecordList& list = *reply->data;
    SetText(total, "c_Total Games", list.total);
    SetText(win, "c_win_rate", list.win);
    SetText(lose, "c_false_rate", list.lose);
    SetText(draw, "c-draw_rate", list.drawn);
    StartRoutine(BuildRows(list.info));
}

// Takes the list by value because the routine is suspended between frames, and the cached reply
// could be replaced meanwhile. The copy also lets each record be moved into its row.
engine::Routine ChallengeRecordWindow::BuildRows(std::vector<ChallengeRecord> records) {
    engine::GameObject* parent = root.Get();
    if (!parent) co_return;
    // A further answer builds the list anew, so the rows of the previous one are cleared first and
    // nothing is listed twice.
    engine::World::Instance().DestroyChildren(parent);
    // Set both ways, so a notice left from an earlier empty answer disappears once there are
    // records.
    if (engine::GameObject* notice = empty.Get()) notice->SetActive(records.empty());
    const std::shared_ptr<engine::Template> row = ResourcesManager::LoadTemplateSync(kCellPath);
    if (!row) {
        engine::Log::Error(std::string("ChallengeRecordWindow: the row template ") + kCellPath + " is missing");
        co_return;
    }
    for (size_t i = 0; i < records.size(); ++i) {
        // The parent may have been destroyed while the routine waited for the next frame, so the
        // handle is asked again for each row.
        parent = root.Get();
        if (!parent) co_return;
        engine::GameObject* made = row->Instantiate(parent);
        if (ChallengeCareerCell* cell = made->GetComponent<ChallengeCareerCell>()) {
            // Set before the row is activated, so it is switched on with its data in place.
            cell->record = std::move(records[i]);
        } else {
            engine::Log::Error("ChallengeRecordWindow: the row template has no ChallengeCareerCell");
        }
        made->SetActive(true);
        // Row 0 is followed by a wait, and then rows 4, 8 and so on. Ten records therefore take
        // four frames: row 0, rows 1 to 4, rows 5 to 8, and row 9.
        if (i % kRowsPerFrame == 0) co_await engine::NextFrame{};
    }
}

void ChallengeRecordWindow::OnClickClose() {
    // Comes first so that neither a pending retry nor a half-built list goes on while the window
    // closes.
    StopAllRoutines();
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    ui->Close(UIWindowName::ChallengeRecord, true, true);
    ui->Show(UIWindowName::Top);
}

}  // namespace game
