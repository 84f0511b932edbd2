#include "src/shell/ShellComponents.h"

#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/EngineComponents.h"
#include "src/shell/BaseWindow.h"
#include "src/shell/BgScaler.h"
#include "src/shell/BgWindow.h"
#include "src/shell/CanvasScreenAutoFix.h"
#include "src/shell/CompleteTip.h"
#include "src/shell/DownloadWaitWindow.h"
#include "src/shell/LoadingWindow.h"
#include "src/shell/ResolutionAdjuster.h"
#include "src/shell/SetTargetFramerate.h"
#include "src/shell/TipsDoubleButtonWindow.h"
#include "src/shell/TipsSingleButtonWindow.h"
#include "src/shell/TipsSingleUnlockWindow.h"
#include "src/shell/UIManager.h"
#include "src/shell/UIMaskManager.h"
#include "src/shell/WaitingWindow.h"
#include "src/shell/WindowTemplate.h"

namespace game {

void RegisterShellComponents() {
    engine::RegisterEngineComponents();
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
            std::string text = tip.txt();
            if (!engine::PrefabFields::ReadString(fields, "txt", text, error)) return false;
            tip.SetTxt(text);
            return true;
        });
    engine::ComponentRegistry::Register<CanvasScreenAutoFix>(
        "CanvasScreenAutoFix", [](CanvasScreenAutoFix& fix, const nlohmann::json& fields, std::string& error) {
            return engine::PrefabFields::ReadInt(fields, "scaleWidth", fix.scaleWidth, error) &&
                   engine::PrefabFields::ReadInt(fields, "scaleHeight", fix.scaleHeight, error);
        });
    engine::ComponentRegistry::Register<ResolutionAdjuster>("ResolutionAdjuster");
}

}  // namespace game
