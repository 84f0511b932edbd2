/*
 * Plays the opponent's half of the emoji exchange with dice rolls and timed routines. A player's
 * emoji goes through OnSendEmoji to Reseponse, which may start ReplyAfter; SendEmoji may start
 * ReactAfter on its own. Both routines end in ShowOpp, which stamps OppEmojiTime, the time that
 * holds back the next reply. A reaction therefore delays replies too, while replies never delay
 * reactions.
 */
#include "src/duel/battle/hud/DuelEmojiBot.h"

#include <array>
#include <cstddef>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "src/duel/battle/hud/Emoji.h"
#include "src/duel/state/OneVsOneGameConfig.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

using E = EmojiEnum;

// A reply row: the candidates and their weights; a row's weights need not add up to 100.
struct ReplyRow {
    std::span<const EmojiEnum> emojis;
    std::span<const int> weight;
};

// Candidates and weights pair up by index, so the two arrays of a row must keep the same length;
// RandomEmoji refuses to roll on unequal ones.
constexpr E kReAngry[] = {E::Look, E::Fear, E::Laugh, E::Praise};
constexpr int kReAngryWeight[] = {25, 25, 25, 25};
constexpr E kReFear[] = {E::Look, E::Fear, E::Praise};
constexpr int kReFearWeight[] = {20, 30, 50};
constexpr E kReGG[] = {E::Look, E::Laugh, E::GG, E::Angry, E::Praise};
// These add up to 120, so GG comes with a chance of 40/120, one in three, and each other candidate
// with one in six.
constexpr int kReGGWeight[] = {20, 20, 40, 20, 20};
constexpr E kReLaugh[] = {E::Look, E::Fear, E::Laugh, E::Praise};
constexpr int kReLaughWeight[] = {30, 10, 40, 20};
constexpr E kReLook[] = {E::Look, E::Laugh, E::Praise};
constexpr int kReLookWeight[] = {40, 40, 20};
constexpr E kRePraise[] = {E::Look, E::Laugh, E::Angry, E::Praise};
constexpr int kRePraiseWeight[] = {30, 30, 20, 30};

constexpr ReplyRow ReAngry{kReAngry, kReAngryWeight};
constexpr ReplyRow ReFear{kReFear, kReFearWeight};
constexpr ReplyRow ReGG{kReGG, kReGGWeight};
constexpr ReplyRow ReLaugh{kReLaugh, kReLaughWeight};
constexpr ReplyRow ReLook{kReLook, kReLookWeight};
constexpr ReplyRow RePraise{kRePraise, kRePraiseWeight};

// By the player's emoji, in EmojiEnum order: Cool is answered as Look, Helpless as GG.
constexpr std::array<ReplyRow, 8> kReplyRows = {ReAngry, ReFear,   ReGG,   ReLaugh,
                                                ReLook,  RePraise, ReLook, ReGG};

// ReplyAfter casts a roll of 0 to 7 straight to EmojiEnum, so this count has to follow the enum,
// as do the rows above.
constexpr int kEmojiCount = 8;  // Angry 0 to Helpless 7

double Now() { return engine::Time::RealtimeSinceStartup(); }

// A whole number from `low` to `high`, both included.
int Roll(int low, int high) { return engine::Random::Range(low, high + 1); }

void Show(const engine::Handle<Emoji>& bubble, EmojiEnum emoji) {
    Emoji* b = bubble.Get();
    if (!b) return;
    b->GetGameObject()->SetActive(true);
    b->SetEmoji(emoji);
}

}  // namespace

void DuelEmojiBot::Bind(engine::GameObject& window) {
    selfEmoji = BaseWindow::Part<Emoji>(window, "selfEmoji");
    oppEmoji = BaseWindow::Part<Emoji>(window, "oppEmoji");
    BtnEmoji = TemplateChild(window, "BtnEmoji");
}

void DuelEmojiBot::OnClickEmoji() {
    // The button stays hidden until OnEmojiPanelClosed brings it back.
    if (engine::GameObject* button = BtnEmoji.Get()) button->SetActive(false);
    if (UIManager* ui = UIManager::Instance()) ui->Show(UIWindowName::Emoji, true);
}

void DuelEmojiBot::OnEmojiPanelClosed() {
    if (engine::GameObject* button = BtnEmoji.Get()) button->SetActive(true);
}

void DuelEmojiBot::ShowSelf(EmojiEnum emoji) {
    Show(selfEmoji, emoji);
    selfLastEmoji = emoji;
}

void DuelEmojiBot::OnSendEmoji(engine::Component& owner, EmojiEnum emoji) {
    ShowSelf(emoji);
    const double t = Now();
    selfEmojiTime = t;
    // With the opponent's last emoji at 100 s, one sent at 119 s gets no roll and one at 120 s
    // does. OppEmojiTime starts at 0, so the app's first 20 seconds bring no reply either.
    if (t - OppEmojiTime >= kReplySpacing && !inOp) Reseponse(owner);
}

// The decision stamps OppEmojiTime at once: the spacing counts from it even when the reply is dropped.
void DuelEmojiBot::Reseponse(engine::Component& owner) {
    // Rolls of 1 to 69 go on, a chance of 69 percent; 70 itself already drops out.
    if (Roll(1, 100) >= kReplyBelow) return;
    OppEmojiTime = Now();
    owner.StartRoutine(ReplyAfter(engine::Random::Range(kReplyWaitMin, kReplyWaitMax)));
}

engine::Routine DuelEmojiBot::ReplyAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    // The archer may have started to draw during the wait, so the flag tested before the roll is
    // tested again.
    if (inOp) co_return;
    // selfLastEmoji is read after the wait: if the player sent another emoji meanwhile, the reply
    // answers the newer one.
    ShowOpp(uniformReply ? static_cast<EmojiEnum>(Roll(0, kEmojiCount - 1)) : ReplyTo(selfLastEmoji));
}

void DuelEmojiBot::SendEmoji(engine::Component& owner) {
    // Here the limit itself counts: 1 to 30 react, a chance of 30 percent.
    if (Roll(1, 100) > kReactionUpTo) return;
    owner.StartRoutine(ReactAfter(engine::Random::Range(kReactionWaitMin, kReactionWaitMax)));
}

engine::Routine DuelEmojiBot::ReactAfter(float seconds) {
    co_await engine::WaitSeconds(seconds);
    using C = OneVsOneGameConfig;
    EmojiEnum reaction;
    // Laugh takes 10 percent whatever the score. The other 90 are all Angry when the player leads;
    // otherwise they split 4 to 6 into 36 percent Praise and 54 percent Cool. The set points are
    // read after the wait, so they are those of that moment.
    if (Roll(1, 100) <= kLaughUpTo) {
        reaction = EmojiEnum::Laugh;
    } else if (C::Player1WonSet > C::Player2WonSet) {
        reaction = EmojiEnum::Angry;
    } else {
        reaction = Roll(1, 10) <= kPraiseUpTo ? EmojiEnum::Praise : EmojiEnum::Cool;
    }
    ShowOpp(reaction);
}

void DuelEmojiBot::ShowOpp(EmojiEnum emoji) {
    Show(oppEmoji, emoji);
    oppLastEmoji = emoji;
    // For a reply this replaces the stamp of the decision, so the spacing counts from the moment
    // the bubble shows.
    OppEmojiTime = Now();
}

EmojiEnum DuelEmojiBot::RandomEmoji(std::span<const EmojiEnum> emojis, std::span<const int> weight) {
    int total = 0;
    // A negative weight counts as zero here and is skipped in the draw below, so both loops agree
    // on the total.
    for (size_t i = 0; i < emojis.size() && i < weight.size(); ++i) total += weight[i] > 0 ? weight[i] : 0;
    if (total <= 0 || emojis.size() != weight.size()) {
        engine::Log::Error(
            "DuelEmojiBot: a reply row needs one positive weight per candidate; check the table");
        return emojis.empty() ? EmojiEnum::Look : emojis.front();
    }
    // The upper end is excluded, so pick runs from 0 to total - 1. With the Look row's 40, 40, 20
    // a pick of 65 passes Look, becomes 25 and lands on Laugh.
    int pick = engine::Random::Range(0, total);
    for (size_t i = 0; i < emojis.size(); ++i) {
        if (weight[i] <= 0) continue;
        if (pick < weight[i]) return emojis[i];
        pick -= weight[i];
    }
    // pick starts below the sum of the positive weights, so the loop returns before it gets here.
    return emojis.back();
}

EmojiEnum DuelEmojiBot::ReplyTo(EmojiEnum emoji) {
    // As an unsigned number a negative value becomes a huge one, so the single comparison below
    // catches both ends.
    const size_t row = static_cast<size_t>(emoji);
    if (row >= kReplyRows.size()) {
        engine::Log::Error("DuelEmojiBot: no reply row for emoji " + std::to_string(row) +
                           "; answered as Look");
        return RandomEmoji(ReLook.emojis, ReLook.weight);
    }
    return RandomEmoji(kReplyRows[row].emojis, kReplyRows[row].weight);
}

}  // namespace game
