#pragma once

#include <string>
#include <vector>

#include "engine/core/FileRequest.h"
#include "engine/core/Object.h"
#include "src/shell/windows/FadingWindow.h"

namespace game {

class MultiText;

// The user agreement of the first run (window License). When it is made it reads "<language>.txt" from the
// packaged assets' "language" folder (the current language when it is one of GameData::languages, else
// English) and shows it in its text block, in one part or two; a file that cannot be read is logged and the
// block keeps its template text. Either way the block then fades in over 0.3 s. Accept closes it kept
// cached and sends "Msg_AcceptLicense"; Cancel quits; the back key does nothing. Its first frame and Accept
// are steps 1 and 2 of the first-play funnel. Fades over 0.3 s. Template parts: "Panel/TextBg/Content" (the
// MultiText, with its own opacity group), "Panel/BtnAccept", "Panel/BtnCancel" (buttons).
class LicenseWindow : public FadingWindow {
public:
    static constexpr float kFadeSeconds = 0.3f;
    static constexpr const char* kFolder = "/language";

    LicenseWindow();

    // The text as the block shows it: below 4 lines (pieces between line feeds) the whole text as one part;
    // otherwise the first half of the lines (rounded down), then the rest, each line followed by a line feed.
    static std::vector<std::string> SpliteInFour(const std::string& text);

    void Awake() override;
    void Start() override;

    void OnClickAccept();
    void OnClickCancel();

protected:
    void OnBack() override {}

private:
    void ReadLicense();
    void OnRead(const std::string& where, const engine::FileRequest::Result& result);

    engine::Handle<MultiText> multiText;
};

}  // namespace game
