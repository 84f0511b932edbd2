/*
 * Fills the component registry with the engine's readers and then the shell's own types, each
 * under the name a layout uses for it. The engine's must come first, because the "Text" entry is
 * looked up and wrapped in a new one. Windows go through RegisterWindow and other components
 * straight to the registry. A component with settings of its own adds a lambda that reads them
 * from the layout's JSON and answers false when a field can't be read.
 */
#include "src/shell/ShellComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/EngineComponents.h"
#include "engine/core/Prefab.h"
#include "engine/ui/Text.h"
#include "src/shell/dialogs/BgWindow.h"
#include "src/shell/dialogs/CompleteTip.h"
#include "src/shell/dialogs/DownloadWaitWindow.h"
#include "src/shell/dialogs/LoadingWindow.h"
#include "src/shell/dialogs/TipsDoubleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleButtonWindow.h"
#include "src/shell/dialogs/TipsSingleUnlockWindow.h"
#include "src/shell/dialogs/WaitingWindow.h"
#include "src/shell/scenes/SetTargetFramerate.h"
#include "src/shell/screen/BgScaler.h"
#include "src/shell/screen/CanvasScreenAutoFix.h"
#include "src/shell/screen/ResolutionAdjuster.h"
#include "src/shell/widgets/text/LocalizedText.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/UIManager.h"
#include "src/shell/windows/UIMaskManager.h"
#include "src/shell/windows/WindowTemplate.h"

namespace game {

void RegisterShellComponents() {
    engine::RegisterEngineComponents();
    // A layout's label whose text is a term follows the language (the engine's reader was registered just
    // above, so this wraps it once).
    engine::ComponentRegistry::Register(
        "Text", [read = engine::ComponentRegistry::Find("Text")](
                    engine::GameObject& object, const nlohmann::json& fields, std::string& error) {
            // `read` was captured before this entry took the name "Text"; looking it up here
            // instead would find this lambda and recurse.
            engine::Component* made = read(object, fields, error);
            // When `read` yields null the cast does too, so nothing is followed and the null goes
            // back to the caller.
            if (auto* text = dynamic_cast<engine::Text*>(made)) LocalizedText::Follow(*text);
            return made;
        });
    engine::ComponentRegistry::Register<UIManager>("UIManager");
    // Layouts of windows without a class of their own open as plain windows.
    RegisterWindow<BaseWindow>("BaseWindow");
    engine::ComponentRegistry::Register<UIMaskManager>("UIMaskManager");
    RegisterWindow<TipsSingleButtonWindow>("TipsSingleButtonWindow");
    RegisterWindow<TipsDoubleButtonWindow>("TipsDoubleButtonWindow");
    RegisterWindow<TipsSingleUnlockWindow>("TipsSingleUnlockWindow");
    RegisterWindow<WaitingWindow>("WaitingWindow");
    RegisterWindow<DownloadWaitWindow>("DownloadWaitWindow");
    RegisterWindow<LoadingWindow>("LoadingWindow");
    RegisterWindow<BgWindow>("BgWindow");
    engine::ComponentRegistry::Register<BgScaler>("BgScaler");
    engine::ComponentRegistry::Register<SetTargetFramerate>("SetTargetFramerate");
    engine::ComponentRegistry::Register<CompleteTip>(
        "CompleteTip", [](CompleteTip& tip, const nlohmann::json& fields, std::string& error) {
            // Seeded with the tip's present text, so SetTxt puts the same text back if ReadString
            // leaves the variable untouched.
            std::string text = tip.txt();
            // Leaving before SetTxt keeps the tip's text as it was when the field is bad.
            if (!engine::PrefabFields::ReadString(fields, "txt", text, error)) return false;
            tip.SetTxt(text);
            return true;
        });
    engine::ComponentRegistry::Register<CanvasScreenAutoFix>(
        "CanvasScreenAutoFix", [](CanvasScreenAutoFix& fix, const nlohmann::json& fields, std::string& error) {
            // The && stops at the first failure, so `error` isn't touched by a second read; a bad
            // "scaleHeight" still leaves the "scaleWidth" already read in place.
            return engine::PrefabFields::ReadInt(fields, "scaleWidth", fix.scaleWidth, error) &&
                   engine::PrefabFields::ReadInt(fields, "scaleHeight", fix.scaleHeight, error);
        });
    engine::ComponentRegistry::Register<ResolutionAdjuster>("ResolutionAdjuster");
}

}  // namespace game
