/*
 * Registers the shop's windows and components by name, so that layouts given as data can create
 * them. Where a type has layout fields, its registration carries a reader that copies them from
 * JSON into the new object. Readers that take several fields chain them with &&, so the first
 * field that fails ends the reading, leaves its message in the error string and makes the whole
 * reader return false.
 */
#include "src/shop/ShopComponents.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/audio/AudioClips.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "src/shell/windows/WindowTemplate.h"
#include "src/shop/equipment/ArrowAround.h"
#include "src/shop/equipment/EquipScrollView.h"
#include "src/shop/equipment/EquipShopItemCell.h"
#include "src/shop/equipment/EquipShopPanel.h"
#include "src/shop/equipment/EquipShopWindow.h"
#include "src/shop/equipment/EquipShow.h"
#include "src/shop/equipment/RoleShow.h"
#include "src/shop/equipment/TipsEquipDscWindow.h"
#include "src/shop/equipment/UpgradeEquipWindow.h"
#include "src/shop/prompts/AddCurrencyWindow.h"
#include "src/shop/prompts/CashNotEnoughWindow.h"
#include "src/shop/prompts/ExtendWindow.h"
#include "src/shop/prompts/GotoCashShopWindow.h"
#include "src/shop/prompts/GotoCoinShopWindow.h"
#include "src/shop/purchase/CurrencyUpdater.h"
#include "src/shop/purchase/PurchaseRestoreWindow.h"
#include "src/shop/purchase/StoreSale.h"
#include "src/shop/store/CoinShopCashPanel.h"
#include "src/shop/store/CoinShopCoinPanel.h"
#include "src/shop/store/CoinShopWindow.h"
#include "src/shop/store/FloatCashWindow.h"

namespace game {

namespace {

using engine::PrefabFields::ReadFloat;
using engine::PrefabFields::ReadInt;
using engine::PrefabFields::ReadString;

// A clip named by the layout. An unknown name leaves the flight silent rather than losing the pop-up.
bool ReadClip(const nlohmann::json& fields, const char* key, std::shared_ptr<engine::AudioClip>& out,
              std::string& error) {
    // Two outcomes are kept apart here: a name that cannot be read is an error and returns false,
    // while a name that reads but matches no clip is only logged and returns true.
    std::string name;
    if (!ReadString(fields, key, name, error)) return false;
    // An empty name means no sound was chosen; out keeps the value it had, and no warning is
    // logged.
    if (name.empty()) return true;
    out = engine::AudioClips::Find(name);
    if (!out) engine::Log::Warning(std::string("AddCurrencyWindow: no clip \"") + name + "\" for " + key);
    return true;
}

}  // namespace

void RegisterShopComponents() {
    // The key must equal the component name written in the layouts. Renaming a class does not
    // change it, but editing the string cuts off the layouts that use it.
    RegisterWindow<ExtendWindow>("ExtendWindow");
    engine::ComponentRegistry::Register<CoinUpdater>("CoinUpdater");
    engine::ComponentRegistry::Register<CashUpdater>("CashUpdater");
    engine::ComponentRegistry::Register<StoreSale>("StoreSale");
    // coinPos is the one value this window takes from its layout, so its reader returns that
    // single result directly.
    engine::ComponentRegistry::Register<CoinShopWindow>(
        "CoinShopWindow", [](CoinShopWindow& w, const nlohmann::json& f, std::string& e) {
            return ReadFloat(f, "coinPos", w.coinPos, e);
        });
    engine::ComponentRegistry::Register<CoinShopCashPanel>("CoinShopCashPanel");
    engine::ComponentRegistry::Register<CoinShopCoinPanel>("CoinShopCoinPanel");
    // A preview camera's texture: its name and size.
    auto textureFields = [](auto& c, const nlohmann::json& f, std::string& e) {
        // The reader is generic and works for any component with members of these three names; the
        // equipment window and the role preview both use it. Renaming one of the members in either
        // class stops this from compiling.
        return ReadString(f, "renderTex", c.renderTex, e) &&
               ReadInt(f, "renderTexWidth", c.renderTexWidth, e) &&
               ReadInt(f, "renderTexHeight", c.renderTexHeight, e);
    };
    engine::ComponentRegistry::Register<EquipShopWindow>("EquipShopWindow", textureFields);
    engine::ComponentRegistry::Register<EquipShopItemCell>(
        "EquipShopItemCell", [](EquipShopItemCell& c, const nlohmann::json& f, std::string& e) {
            // The four sprite names are the quality frames, and the two scales are the cell's size
            // in the middle of its list and away from it.
            return ReadString(f, "greenSprite", c.greenSprite, e) &&
                   ReadString(f, "blueSprite", c.blueSprite, e) &&
                   ReadString(f, "yellowSprite", c.yellowSprite, e) &&
                   ReadString(f, "redSprite", c.redSprite, e) && ReadFloat(f, "midScale", c.midScale, e) &&
                   ReadFloat(f, "normalScale", c.normalScale, e);
        });
    engine::ComponentRegistry::Register<EquipScrollView>("EquipScrollView");
    // Written against the base class, so one reader serves the bow, arrow and sight panels. A
    // field added here is read for all three.
    auto panelFields = [](EquipShopPanel& p, const nlohmann::json& f, std::string& e) {
        return ReadString(f, "cellTemplate", p.cellTemplate, e);
    };
    engine::ComponentRegistry::Register<EquipShopBowPanel>("EquipShopBowPanel", panelFields);
    engine::ComponentRegistry::Register<EquipShopArrowPanel>("EquipShopArrowPanel", panelFields);
    engine::ComponentRegistry::Register<EquipShopSightPanel>("EquipShopSightPanel", panelFields);
    engine::ComponentRegistry::Register<ArrowAround>("ArrowAround");
    engine::ComponentRegistry::Register<EquipShow>("EquipShow");
    engine::ComponentRegistry::Register<TipsEquipDscWindow>("TipsEquipDscWindow");
    engine::ComponentRegistry::Register<RoleShow>("RoleShow", textureFields);
    RegisterWindow<CashNotEnoughWindow>("CashNotEnoughWindow");
    RegisterWindow<GotoCoinShopWindow>("GotoCoinShopWindow");
    RegisterWindow<GotoCashShopWindow>("GotoCashShopWindow");
    RegisterWindow<PurchaseRestoreWindow>("PurchaseRestoreWindow");
    RegisterWindow<FloatCashWindow>("FloatCashWindow");
    // The four names are read through the common base of the three upgrade windows, which
    // therefore share the same layout keys.
    auto upgradeFields = [](UpgradeEquipWindow& w, const nlohmann::json& f, std::string& e) {
        return ReadString(f, "green", w.green, e) && ReadString(f, "blue", w.blue, e) &&
               ReadString(f, "yellow", w.yellow, e) && ReadString(f, "red", w.red, e);
    };
    RegisterWindow<UpgradeBowWindow>("UpgradeBowWindow", upgradeFields);
    RegisterWindow<UpgradeArrowWindow>("UpgradeArrowWindow", upgradeFields);
    RegisterWindow<UpgradeSightWindow>("UpgradeSightWindow", upgradeFields);
    RegisterWindow<AddCurrencyWindow>("AddCurrencyWindow", [](AddCurrencyWindow& w, const nlohmann::json& f,
                                                              std::string& e) {
        // The sounds come last and go through ReadClip, so a misspelt clip name costs only the
        // sound, whereas a sprite field that cannot be read fails the window's fields.
        return ReadString(f, "coinBgSprite", w.coinBgSprite, e) &&
               ReadString(f, "cashBgSprite", w.cashBgSprite, e) &&
               ReadString(f, "coinSprite", w.coinSprite, e) && ReadString(f, "cashSprite", w.cashSprite, e) &&
               ReadClip(f, "coinSound", w.coinSound, e) && ReadClip(f, "cashSound", w.cashSound, e);
    });
}

}  // namespace game
