/*
 * Binds the prompts' buttons and delays the jump to the shop: the go button only raises a flag and
 * closes, and the exit step acts on it.
 */
#include "src/shop/prompts/ShopPrompt.h"

#include "engine/core/GameObject.h"
#include "src/shop/store/CoinShopWindow.h"

namespace game {

ShopPrompt::ShopPrompt() { _windowLayer = UIWindowLayer::Pop; }

void ShopPrompt::Awake() {
    DialogWindow::Awake();
    BindButton("Bg/closeBtn", [this] { OnClickClose(); });
}

void ShopGotoPrompt::Awake() {
    ShopPrompt::Awake();
    BindButton("Bg/goBtn", [this] { OnClickGoto(); });
}

void ShopGotoPrompt::OnEnter() {
    // Cleared on entering because a cached prompt keeps its members.
    gotoShop = false;
    ShopPrompt::OnEnter();
}

void ShopGotoPrompt::OnClickGoto() {
    gotoShop = true;
    OnClickClose();
}

void ShopGotoPrompt::OnDidExit() {
    ShopPrompt::OnDidExit();
    if (!gotoShop) return;
    gotoShop = false;
    CoinShopWindow::GotoSection(section_);
}

}  // namespace game
