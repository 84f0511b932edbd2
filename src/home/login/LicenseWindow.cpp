/*
 * Reads the agreement's text file asynchronously, puts it in a text block and passes on the user's
 * answer. Awake binds the buttons and starts the read; the result comes back to OnRead, which
 * fills the block and fades it in. The buttons are bound before the read begins, so an answer does
 * not depend on the text having arrived.
 */
#include "src/home/login/LicenseWindow.h"

#include <cstddef>

#include "engine/anim/Ease.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiTweens.h"
#include "src/data/tables/GameData.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/widgets/text/MultiText.h"
#include "src/shell/windows/UIManager.h"

namespace game {

LicenseWindow::LicenseWindow() : FadingWindow(kFadeSeconds) { _windowLayer = UIWindowLayer::Pop; }

std::vector<std::string> LicenseWindow::SpliteInFour(const std::string& text) {
    const std::vector<std::string> lines = GameUtil::SplitLines(text);
    // A short text goes back untouched, without the line feed that the loop below adds after each
    // line.
    if (lines.size() < 4) return {text};
    std::vector<std::string> parts(2);
    const size_t half = lines.size() / 2;
    for (size_t i = 0; i < lines.size(); ++i) parts[i < half ? 0 : 1] += lines[i] + "\n";
    return parts;
}

void LicenseWindow::Awake() {
    FadingWindow::Awake();
    engine::GameObject& root = *GetGameObject();
    multiText = Part<MultiText>(root, "Panel/TextBg/Content");
    if (auto* accept = Part<engine::Button>(root, "Panel/BtnAccept")) {
        accept->OnClick().AddListener([this] { OnClickAccept(); });
    }
    if (auto* cancel = Part<engine::Button>(root, "Panel/BtnCancel")) {
        cancel->OnClick().AddListener([this] { OnClickCancel(); });
    }
    ReadLicense();
}

void LicenseWindow::Start() {
    FadingWindow::Start();
    Statistics::FastGuideEvent(1);
}

void LicenseWindow::ReadLicense() {
    const std::string language =
        GameData::GetLanguageImageString(engine::LocalizationTable::Instance().CurrentLanguage());
    const std::string folder = engine::Application::PackagedAssetsPath() + kFolder;
    const std::string where = folder + "/" + language + ".txt";
    // The read can end after the window has gone; the handle then gives null and the result is
    // dropped.
    engine::Handle<LicenseWindow> self(this);
    engine::FileRequest::Read(where, [self, where](const engine::FileRequest::Result& result) {
        if (LicenseWindow* window = self.Get()) window->OnRead(where, result);
    });
}

void LicenseWindow::OnRead(const std::string& where, const engine::FileRequest::Result& result) {
    MultiText* block = multiText.Get();
    if (!result.ok) {
        engine::Log::Error(" www read file " + where + " error : " + result.error);
    } else if (block) {
        const std::vector<std::string> parts = SpliteInFour(result.text);
        block->SetContent(&parts);
    }
    // Looked up after a failed read as well, because the template text needs the same fade to
    // become visible. Without a block there is nothing to fade, and the error below covers both
    // cases.
    engine::CanvasGroup* group = block ? block->getCanvasGroup() : nullptr;
    if (!group) {
        engine::Log::Error("UI: " + GetGameObject()->Name() + " has no text block with an opacity group");
        return;
    }
    engine::UiTweens::Fade(*group, 1, kFadeSeconds).SetEase(engine::Ease::Linear);
}

void LicenseWindow::OnClickAccept() {
    Statistics::FastGuideEvent(2);
    // The closing is asked for before the message, whose listener in LoginWindow goes on with the
    // login chain.
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::License, true, false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_AcceptLicense);
}

void LicenseWindow::OnClickCancel() { SDKManager::Quit(); }

}  // namespace game
