#pragma once

#include <span>

#include "engine/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "src/data/records/EmojiEnum.h"

namespace game {

class Emoji;

// The online duel's opponent side of the emoji exchange, owned by the battle window: it reacts to shots with
// an emoji chosen by the set points and answers some of the player's emojis from a weighted reply row. Its
// waits run as routines of the window (`owner`), so a reply or reaction still waiting dies with the window's
// closing. Every roll draws from engine::Random, in this order: a reply roll (1..100), its wait (1..5 s),
// then the candidate; a reaction roll (1..100), its wait (1..3 s), the kind roll (1..100) and, when the
// player does not lead in set points, the Praise/Cool roll (1..10). Times are seconds of real time since the
// app started. Layout parts under the window: the bubbles "selfEmoji" and "oppEmoji" and the button
// "BtnEmoji". Main thread only.
class DuelEmojiBot {
public:
    static constexpr double kReplySpacing = 20;  // seconds from the opponent's last emoji to the next reply
    static constexpr int kReplyBelow = 70;       // a reply roll of 1..100 must stay below this
    static constexpr float kReplyWaitMin = 1, kReplyWaitMax = 5;
    static constexpr int kReactionUpTo = 30;  // a reaction roll of 1..100 up to this reacts
    static constexpr int kLaughUpTo = 10;
    static constexpr int kPraiseUpTo = 4;  // out of 10, when the player does not lead
    static constexpr float kReactionWaitMin = 1, kReactionWaitMax = 3;

    void Bind(engine::GameObject& window);

    // A computer opponent that only answers: its reply is any of the eight emojis with equal chance, drawn
    // after the wait, instead of its reply row's.
    bool uniformReply = false;

    // The emoji button: hidden while the picker is open.
    void OnClickEmoji();
    // "Msg_EmojiPanelCLosed": the picker has closed, with or without a choice.
    void OnEmojiPanelClosed();
    // "Msg_SendEmoji": the player's emoji shows in the player's bubble; the reply roll follows when the
    // opponent's last emoji is at least kReplySpacing old and the opponent archer is not busy.
    void OnSendEmoji(engine::Component& owner, EmojiEnum emoji);
    // The reaction roll, at every release and every clock run out; not held back by inOp or the spacing.
    void SendEmoji(engine::Component& owner);
    // "Msg_InOpration": the opponent archer is drawing, or has just released.
    void SetInOp(bool on) { inOp = on; }
    // The bubbles alone, for a window whose opponent is a person: no reply or reaction is rolled.
    void ShowSelf(EmojiEnum emoji);
    void ShowOpp(EmojiEnum emoji);

    // One candidate of a reply row, each with the chance weight / row total.
    static EmojiEnum RandomEmoji(std::span<const EmojiEnum> emojis, std::span<const int> weight);
    // The opponent's answer to the player's `emoji`, drawn from its reply row.
    static EmojiEnum ReplyTo(EmojiEnum emoji);

    double OppEmojiTimeNow() const { return OppEmojiTime; }
    double SelfEmojiTimeNow() const { return selfEmojiTime; }
    EmojiEnum OppLastEmoji() const { return oppLastEmoji; }
    EmojiEnum SelfLastEmoji() const { return selfLastEmoji; }

private:
    void Reseponse(engine::Component& owner);
    engine::Routine ReplyAfter(float seconds);
    engine::Routine ReactAfter(float seconds);

    double OppEmojiTime = 0;
    double selfEmojiTime = 0;
    EmojiEnum oppLastEmoji = EmojiEnum::Angry;
    EmojiEnum selfLastEmoji = EmojiEnum::Angry;
    bool inOp = false;
    engine::Handle<Emoji> selfEmoji, oppEmoji;
    engine::Handle<engine::GameObject> BtnEmoji;
};

}  // namespace game
