/*
 * Runs one choice from first frame to server answer, leaving the kind-specific parts to virtual
 * methods. Start fills the cell, then sets the selection mark and the lock. A press passes the
 * lock and already-chosen checks, puts up `Waiting` and uploads; OnUpload takes `Waiting` down and
 * either reports a failure or calls Accept.
 */
#include "src/home/profile/ChoiceCell.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "src/data/replies/NetBaseData.h"
#include "src/shell/dialogs/Tips.h"
#include "src/shell/scenes/ResourcesManager.h"
#include "src/shell/windows/TemplatePart.h"
#include "src/shell/windows/UIManager.h"

namespace game {

void ChoiceCell::Awake() {
    engine::GameObject& root = *GetGameObject();
    id = root.SiblingIndex();
    selectObj = engine::Handle<engine::GameObject>(TemplateChild(root, "select"));
    lockObj = engine::Handle<engine::GameObject>(TemplateChild(root, "lock"));
    if (auto* button = root.GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { OnClickSelf(); });
}

void ChoiceCell::Start() {
    // Read again because the sibling position may have changed since Awake; Fill and the marks
    // below rely on it.
    id = GetGameObject()->SiblingIndex();
    Fill();
    MarkChosen(Chosen());
    if (engine::GameObject* lock = lockObj.Get()) lock->SetActive(!Unlocked());
}

// A cell without a "lock" part counts as unlocked.
bool ChoiceCell::Locked() const {
    const engine::GameObject* lock = lockObj.Get();
    return lock && lock->ActiveSelf();
}

// Only the first "%%" is replaced; a term without one comes back unchanged.
std::string ChoiceCell::GradeText(const std::string& term, int grade) {
    std::string text = Tips::Term(term);
    const size_t at = text.find("%%");
    if (at != std::string::npos) text.replace(at, 2, ResourcesPathGetter::GetLadderName(grade));
    return text;
}

void ChoiceCell::MarkChosen(int chosen) {
    if (engine::GameObject* mark = selectObj.Get()) mark->SetActive(chosen == id);
}

void ChoiceCell::OnClickSelf() {
    UIManager* ui = UIManager::Instance();
    if (!ui) return;
    // Tested before the chosen check, so a locked cell explains itself even when it is the current
    // choice.
    if (RefusedByLock()) {
        Tips::Single(LockText(), "OK", nullptr);
        return;
    }
    if (id == Chosen()) return;
    engine::Log::Info(std::string("SELECT ") + KindName() + " ----: " + std::to_string(id));
    ui->Show(UIWindowName::Waiting, false);
    Upload(NetCallback::Bind(this, &ChoiceCell::OnUpload));
}

void ChoiceCell::OnUpload(const NetResponse& data) {
    if (UIManager* ui = UIManager::Instance()) ui->Close(UIWindowName::Waiting, true, false);
    if (data.IsError) {
        Tips::Double(
            data.Error, "Retry", "Cancel",
            [self = engine::Handle<ChoiceCell>(this)] {
                // Retry goes through the whole press again, so the lock and the current choice are
                // checked anew. The handle covers a cell destroyed while the dialog was open.
                if (ChoiceCell* cell = self.Get()) cell->OnClickSelf();
            },
            nullptr);
        return;
    }
    const std::optional<NetBaseData> header = NetBaseData::Parse(data.Data);
    // A reply whose header does not parse is treated like a refusal and logged with code "none".
    if (!header || header->code != "200") {
        // A refused choice is not the player's: the server keeps the old one until the next login.
        engine::Log::Warning(std::string("Avatar: the ") + KindName() + " choice " + std::to_string(id) +
                             " was refused (code " + (header ? header->code : "none") + "); nothing changed");
        Tips::Single(data.Error, "Continue", nullptr);
        return;
    }
    Accept();
}

}  // namespace game
