/*
 * Fills function slots owned by lower layers with lambdas that call upper-layer code, so the lower
 * layers need not include it. A later call runs from Lobby, ProfileRoad, BaseWindow, PlayerLinks,
 * Statistics or TimeManager through its slot into the window, SDK or network class behind it. The
 * lambdas capture nothing and look up instances when called, so installing again merely assigns
 * the same behaviour.
 */
#include "src/startup/LayerRoads.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "src/data/cache/ProfileRoad.h"
#include "src/data/player/PlayerLinks.h"
#include "src/data/player/TimeManager.h"
#include "src/home/lobby/HomeWindow.h"
#include "src/home/lobby/Menu.h"
#include "src/home/profile/ProfileWindow.h"
#include "src/net/HttpNetWork.h"
#include "src/net/VerifyCodeCache.h"
#include "src/platform/ads/InterstitialController.h"
#include "src/platform/analytics/AnalyticsSink.h"
#include "src/platform/analytics/Statistics.h"
#include "src/platform/bridge/SDKManager.h"
#include "src/shell/util/GameUtil.h"
#include "src/shell/windows/BaseWindow.h"
#include "src/shell/windows/Lobby.h"
#include "src/startup/ModeMatchRules.h"

namespace game {

void InstallLayerRoads() {
    // Static because its address is handed to MatchRules and must outlive this call; a repeated
    // call passes the same object.
    static ModeMatchRules rules;
    MatchRules::Install(&rules);
    Lobby::returnRoad = [](UIWindowName view, std::function<void()> alsoThen) {
        Menu::ReturnToLobby(view, std::move(alsoThen));
    };
    Lobby::openRoad = [](UIWindowName view, std::function<void()> alsoThen) {
        Menu::OpenLobby(view, std::move(alsoThen));
    };
    Lobby::showRoad = [](HomePageEnum page) { HomeWindow::ShowWithTop(page); };
    Lobby::pageRoad = [](BaseWindow* window, HomePageEnum page) {
        // The cast gives null for a null window or one of another type; the returned bool tells
        // the caller whether the page was taken.
        auto* home = dynamic_cast<HomeWindow*>(window);
        if (home) home->page = page;
        return home != nullptr;
    };
    ProfileRoad::fill = [](BaseWindow* window, const ProfileRoad::Card& card) {
        auto* profile = dynamic_cast<ProfileWindow*>(window);
        if (!profile) return;
        profile->IsSelf = card.self;
        // For the player's own card the career and row data are not copied; the window's CData and
        // RData stay as they are.
        if (card.self) {
            // The card can only switch the challenge part off; true leaves the window's setting
            // alone.
            if (!card.showChallenge) profile->ShowChallenge = false;
            return;
        }
        // The career is optional: without it CData is unchanged, while the row is still written.
        if (card.career) profile->CData = *card.career;
        profile->RData = card.row;
    };
    ProfileRoad::shownCareer = [](engine::GameObject* object) -> const CareerData* {
        // Starts at the object itself and climbs its parents to the nearest profile window. The
        // result points into that window, so it must not be kept beyond the window's life; null
        // means there is none above, or the object was null.
        for (; object; object = object->Parent()) {
            if (auto* window = object->GetComponent<ProfileWindow>()) return &window->CData;
        }
        return nullptr;
    };
    BaseWindow::reportScreen = [](const std::string& screen) { SDKManager::SetScreen(screen); };

    PlayerLinks::roleRoad = [](const std::string& role) { Statistics::Adjust_RoleEvent(role); };
    PlayerLinks::milestoneRoad = [](const std::string& key) {
        Statistics::Adjust_Event(Statistics::EventToken(key));
    };
    PlayerLinks::firebaseRoad = [](const std::string& name) { Statistics::Firebase_Event(name); };
    PlayerLinks::loginDayRoad = [](int day) { Statistics::FastLoginEvent(day); };
    PlayerLinks::earnedRoad = [](const std::string& currency, float amount, const std::string& type,
                                 const std::string& id) {
        Statistics::GA_SourceEvent(ResourceFlow::Source, currency, amount, type, id);
    };
    PlayerLinks::testDeviceRoad = [](bool test) { Statistics::isTestDevice = test; };
    PlayerLinks::deviceIdRoad = [] { return SDKManager::GetDeviceId(); };
    // Called for its effect; the returned instance is not used.
    PlayerLinks::spareCodesRoad = [] { VerifyCodeCache::GetInstance(); };
    PlayerLinks::loginAcceptedRoad = [] {
        TimeManager::Bind();
        InterstitialController::ReadRecord();
    };
    PlayerLinks::adCountRoad = [](const std::string& name, const std::string& value) {
        HttpNetWork::GetInstance()->SendAdsUpload(name, "", "", value);
    };
    // The store is asked for the amount and currency only once it knows the price, as before the road.
    PlayerLinks::storePriceRoad = [](const std::string& sku) {
        PlayerLinks::StorePrice store{SDKManager::GetSkuPrice(sku), "", ""};
        // With an empty price or "wait", the caller gets that price with micros and currency left
        // empty. A price such as "0.99" goes on to the two further queries.
        if (GameUtil::IsNullOrEmpty(store.price) || store.price == "wait") return store;
        store.micros = SDKManager::GetAmountMicrosPrice(sku);
        store.currencyCode = SDKManager::GetCurrencyCode();
        return store;
    };
    Statistics::serverLogRoad = [](const std::string& key, const std::string& text) {
        HttpNetWork::GetInstance()->CommonLog(key, text);
    };
    TimeManager::hostRoad = [] { return SDKManager::GetInstance()->GetGameObject(); };
}

}  // namespace game
