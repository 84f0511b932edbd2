/*
 * Ties a reveal panel's life to the fly-away message: Awake subscribes, the first message flips
 * flyAway_ and schedules the destruction, and OnDestroy unsubscribes. Subclasses join in through
 * Listen and OnFlyAway, and write their texts with FillCurrency and RollTotal, which both work on
 * "totalTxt".
 */
#include "src/rewards/boxes/opening/OpenBoxPanel.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/text/LocalizationTable.h"
#include "engine/text/NumberFormat.h"
#include "engine/ui/Text.h"
#include "src/data/tables/ProjectConst.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/widgets/text/NumberChange.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void OpenBoxPanel::Awake() {
    anim_ = GetGameObject()->GetComponent<engine::Animator>();
    UnsafeMsgCenter::Instance().Register(MessageDefine::Msg_CardFlyAway,
                                         funmsg::Bind(this, &OpenBoxPanel::OnCardFlyAway));
    Listen(true);
}

void OpenBoxPanel::OnDestroy() {
    UnsafeMsgCenter::Instance().Remove(MessageDefine::Msg_CardFlyAway,
                                       funmsg::Bind(this, &OpenBoxPanel::OnCardFlyAway));
    Listen(false);
}

void OpenBoxPanel::OnCardFlyAway(const funmsg::Payload&) {
    // The panel still listens during the 0.2 s before it is destroyed; a second message then would
    // restart the clip and schedule another destruction.
    if (flyAway_) return;
    flyAway_ = true;
    // Cancelled before anything is hidden, so no delayed step runs on a panel that is already
    // leaving.
    CancelAllInvokes();
    OnFlyAway();
    if (engine::Animator* anim = anim_.Get()) anim->Play(kFlyAwayState, 0, 0);
    engine::Destroy(GetGameObject(), kFlyAwaySeconds);
}

void OpenBoxPanel::FillCurrency(const char* term, int64_t start) {
    engine::GameObject& root = *GetGameObject();
    // The count comes from `data`, which must therefore be set before this is called.
    if (auto* num = TemplatePart<engine::Text>(root, "numTxt")) num->SetText(std::to_string(data.count));
    if (auto* name = TemplatePart<engine::Text>(root, "nameTxt"))
        name->SetText(engine::LocalizationTable::Instance().Translate(term));
    if (auto* total = TemplatePart<engine::Text>(root, "totalTxt"))
        total->SetText(engine::NumberFormat::Format("{0:N0}", start, ProjectConst::GetCurrentCulture()));
}

void OpenBoxPanel::RollTotal(int64_t start, int64_t end, float seconds) {
    if (auto* roll = TemplatePart<NumberChange>(*GetGameObject(), "totalTxt"))
        roll->Change(start, end, seconds, "", nullptr);
}

}  // namespace game
