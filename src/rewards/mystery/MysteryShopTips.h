#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "src/data/replies/NetResponse.h"
#include "src/data/replies/SyncReply.h"
#include "src/data/store/JsonMapper.h"
#include "src/shell/scenes/ResourcesManager.h"

namespace game {

// The mystery shop's retry dialog: TipsDoubleButton with `error` (a response's error text; empty shows the
// translated connection error), "Cancel" on the left doing nothing and "Retry" on the right running `retry`
// once the dialog has gone; loaded at once unless `async`. Main thread.
void MysteryOfferRetry(const std::string& error, std::function<void()> retry, bool async = false);

// Whether the player holds `price` in cash; if not, the cash-shop prompt GotoCashShop comes up and nothing
// is to be sent.
bool MysteryAffords(int64_t price);

// A discount as the labels show it: the shortest text that reads back as `value`, in the fixed culture
// ("20", "0.5").
std::string MysteryDiscountText(float value);

// The data of a shop operation's answer, read when the server says `success` "true", whatever its code;
// none for a transport failure, a refusal or unreadable data (logged).
template <class T>
std::optional<T> MysteryGranted(const NetResponse& response) {
    if (response.IsError) return std::nullopt;
    std::optional<SyncReply<T>> reply = SyncReply<T>::Read(response.Data, JsonMapper::Mode::Plain);
    if (!reply || reply->success != "true") return std::nullopt;
    if (!reply->data) {
        engine::Log::Error("mystery-shop: unreadable answer: " + reply->error);
        return std::nullopt;
    }
    return std::move(reply->data);
}

// Takes a tab's cells out of its layout at once and destroys them at the end of the frame.
template <class Cell>
void MysteryClearCells(std::vector<engine::Handle<Cell>>& cells) {
    for (const engine::Handle<Cell>& cell : cells) {
        if (Cell* old = cell.Get()) {
            old->GetGameObject()->SetActive(false);
            engine::Destroy(old->GetGameObject());
        }
    }
    cells.clear();
}

// Draws a tab's rows 0 to count - 1: the cells are rebound by position while their number stays, and made
// again from `rowTemplate` under `parent` when it changes. `who` names the tab in the log.
template <class Cell>
void MysteryDrawCells(std::vector<engine::Handle<Cell>>& cells, size_t count, engine::GameObject* parent,
                      const char* rowTemplate, const char* who) {
    if (cells.size() == count) {
        for (size_t i = 0; i < cells.size(); ++i)
            if (Cell* cell = cells[i].Get()) cell->Bind(i);
        return;
    }
    if (!parent) {
        engine::Log::Error(std::string(who) + ": the page has no \"content\"; no row is shown");
        return;
    }
    MysteryClearCells(cells);
    for (size_t i = 0; i < count; ++i) {
        engine::GameObject* made = ResourcesManager::InstantiateSync(rowTemplate, parent, who);
        auto* cell = made ? made->GetComponent<Cell>() : nullptr;
        if (!cell) return;
        made->SetActive(true);
        cell->Bind(i);
        cells.emplace_back(cell);
    }
}

}  // namespace game
