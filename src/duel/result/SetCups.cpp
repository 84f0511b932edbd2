/*
 * Looks up one player's row of cups and scores and switches its parts on set by set. Bind has to
 * run first, since Hide and Reveal work on the handles it stores.
 */
#include "src/duel/result/SetCups.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/MicData.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/windows/HeldParts.h"
#include "src/shell/windows/TemplatePart.h"

namespace game {

void SetCups::Bind(engine::GameObject& root, const std::string& prefix) {
    for (size_t i = 0; i < cups.size(); ++i) {
        const std::string n = "/" + std::to_string(i);
        cups[i] = TemplateChild(root, prefix + "Cups" + n);
        noCups[i] = TemplateChild(root, prefix + "NoCups" + n);
        eff[i] = TemplateChild(root, prefix + "Eff" + n);
    }
    // Scores need their own loop: there are four of them against three cups, index 3 being the
    // shoot-off's.
    for (size_t i = 0; i < score.size(); ++i)
        score[i] = TemplatePart<engine::Text>(root, prefix + "Score/" + std::to_string(i));
}

void SetCups::Hide() {
    for (size_t i = 0; i < cups.size(); ++i) {
        SetShown(cups[i], false);
        SetShown(noCups[i], false);
        SetShown(eff[i], false);
    }
    for (const auto& text : score)
        if (engine::Text* t = text.Get()) t->GetGameObject()->SetActive(false);
}

void SetCups::Reveal(SetCups& self, SetCups& opp, int set, int selfTotal, int oppTotal) {
    // Set 0 wraps round to a huge index and set 4 becomes 3, so the one test below rejects both.
    const size_t i = static_cast<size_t>(set - 1);
    if (i >= self.cups.size()) return;
    // Pointers let the loop change the callers' rows. Totals of 11 and 7 give the first row a cup
    // and the second an empty one.
    for (auto [row, cup] :
         {std::pair{&self, selfTotal >= oppTotal}, std::pair{&opp, oppTotal >= selfTotal}}) {
        SetShown(row->cups[i], cup);
        SetShown(row->noCups[i], !cup);
        SetShown(row->eff[i], cup);
        if (engine::Text* t = row->score[i].Get()) {
            t->GetGameObject()->SetActive(true);
            t->SetColor(cup ? kWonScore : kLostScore);
        }
    }
    // Sent after the loop, so a drawn set with two cups still plays one sound.
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::PLAY_EFFECT, MicData{"get_cup", false});
}

}  // namespace game
