/*
 * Applies a language as soon as its toggle turns on, with no separate confirm step. Awake wires
 * the toggles so that each passes its index to OnToggleOn, which sets lan and hands over to
 * OnClickOk to switch the table, store the choice, close the window and send the upload message.
 * Awake ends by turning on the toggle of the current language, so that same path can run while the
 * window is still being set up.
 */
#include "src/home/settings/LanguageWindow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/text/LocalizationTable.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "src/data/player/UserData.h"
#include "src/shell/bus/MessageDefine.h"
#include "src/shell/bus/UnsafeMsgCenter.h"
#include "src/shell/sound/SoundManager.h"
#include "src/shell/windows/UIManager.h"

namespace game {

namespace {

std::string Lower(std::string text) {
    // Changes only ASCII capitals: "English" becomes "english", while bytes outside A to Z stay as
    // they are.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

void LanguageWindow::Awake() {
    PopUpWindow::Awake();
    engine::GameObject* list = TemplateChild(*GetGameObject(), "Bg/countries");
    if (!list) return;
    auto* group = list->GetComponent<engine::ToggleGroup>();
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        engine::GameObject* cell = list->Child(i);
        auto* toggle = cell ? cell->GetComponent<engine::Toggle>() : nullptr;
        if (!toggle) {
            engine::Log::Error(std::string("Language: no toggle for ") + kLanguages[i] + " in the layout");
            // An empty handle holds the place, so countries[i] still belongs to kLanguages[i] and
            // the lookup below stays in range.
            countries.emplace_back();
            continue;
        }
        if (group) toggle->SetGroup(group);
        if (engine::GameObject* check = cell->FindChild("check"))
            toggle->SetGraphic(check->GetComponent<engine::Graphic>());
        toggle->OnValueChanged().AddListener([this, i](bool on) { OnToggleOn(i, on); });
        countries.emplace_back(toggle);
    }
    lan = Lower(engine::LocalizationTable::Instance().CurrentLanguage());
    for (size_t i = 0; i < kLanguages.size(); ++i) {
        if (lan != kLanguages[i]) continue;
        if (engine::Toggle* toggle = countries[i].Get()) toggle->SetIsOn(true);
        break;
    }
}

void LanguageWindow::OnToggleOn(size_t index, bool on) {
    // A toggle turning off reports here too; ignoring it means a move from one language to another
    // applies just the new one.
    if (!on || index >= kLanguages.size()) return;
    PlayEff();
    lan = kLanguages[index];
    OnClickOk();
}

void LanguageWindow::OnClickOk() {
    if (!engine::LocalizationTable::Instance().SetCurrentLanguage(lan))
        engine::Log::Error("Language: the table has no language \"" + lan + "\"; it is stored for the next start");
    // On disk before the upload goes out: a game closed while it is in flight keeps the choice, and the
    // next login sends it again instead of taking the server's older one.
    engine::Settings& settings = engine::Settings::Instance();
    settings.SetString(kLanguageKey, lan);
    // Read back from the table after the switch, so this can differ from lan, for instance when
    // the table refused the name.
    settings.SetString(UserData::kLanguageUnsentKey, engine::LocalizationTable::Instance().CurrentLanguage());
    if (!settings.Save()) engine::Log::Warning("Language: the choice is not on disk yet; the frame loop retries");
    // Before the first showing this closes nothing.
    if (UIManager* ui = UIManager::Instance()) ui->Close(WindowName(), true, false);
    UnsafeMsgCenter::Instance().RunListener(MessageDefine::Msg_UploadLanguage);
}

void LanguageWindow::PlayEff() {
    if (SoundManager* sound = SoundManager::GetInstance()) sound->PlayEffect("all", 1, false);
}

}  // namespace game
