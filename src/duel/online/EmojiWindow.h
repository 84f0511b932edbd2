#pragma once

#include "src/data/records/EmojiEnum.h"
#include "src/shell/windows/FadingWindow.h"

namespace game {

// The emoji picker (window Emoji): eight emoji buttons and a dark backdrop. An emoji closes the picker and
// then announces the choice ("Msg_SendEmoji" with its EmojiEnum); the backdrop and the back key only close
// it. Once its exit has faded out it sends "Msg_EmojiPanelCLosed", whichever way it was closed. Destroyed at
// every close, so each opening starts afresh. Fades in over 0.3 s and out over 0.5 s; controls are live only
// between the two. Layout parts: the backdrop button "black" and, under "panel", the buttons "Angry", "Fear",
// "GG", "Laugh", "Look", "Praise", "Cool" and "Helpless". Main thread only.
class EmojiWindow : public FadingWindow {
public:
    static constexpr float kEnterSeconds = 0.3f;
    static constexpr float kExitSeconds = 0.5f;

    EmojiWindow() : FadingWindow(kEnterSeconds, kExitSeconds) {}

    void Awake() override;

    void OnClickAngry() { Choose(EmojiEnum::Angry); }
    void OnClickFear() { Choose(EmojiEnum::Fear); }
    void OnClickGG() { Choose(EmojiEnum::GG); }
    void OnClickLaugh() { Choose(EmojiEnum::Laugh); }
    void OnClickLook() { Choose(EmojiEnum::Look); }
    void OnClickPraise() { Choose(EmojiEnum::Praise); }
    void OnClickCool() { Choose(EmojiEnum::Cool); }
    void OnClickHelpless() { Choose(EmojiEnum::Helpless); }
    void OnTapBlack();

protected:
    void OnDidExit() override;
    void OnBack() override;

private:
    void Choose(EmojiEnum emoji);
    // Starts the close once; false when one was already asked for.
    bool Quit();

    bool isQuit = false;
};

}  // namespace game
