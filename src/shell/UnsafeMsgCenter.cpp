/*
 * Delivers string-named messages to callbacks through copy-on-write lists. Register and Remove
 * build a new list and swap it into msgMap_, while RunListener holds a shared pointer to the one
 * it started with, so a callback may change registrations or call Dispose in mid-dispatch.
 */
#include "src/shell/UnsafeMsgCenter.h"

#include <algorithm>

#include "src/shell/GameSingletons.h"

namespace game {

UnsafeMsgCenter& UnsafeMsgCenter::Instance() {
    static UnsafeMsgCenter* instance = [] {
        auto* bus = new UnsafeMsgCenter();
        // The bus is never deleted, so the pointer captured here stays valid whenever the reset
        // runs.
        GameSingletons::OnReset([bus] { bus->Dispose(); });
        return bus;
    }();
    return *instance;
}

void UnsafeMsgCenter::Register(const std::string& id, const funmsg& listener) {
    if (!listener) return;
    auto it = msgMap_.find(id);
    auto list = std::make_shared<List>(it == msgMap_.end() ? List{} : *it->second);
    list->push_back(listener);
    msgMap_[id] = std::move(list);
}

void UnsafeMsgCenter::Remove(const std::string& id, const funmsg& listener) {
    if (!listener) return;
    auto it = msgMap_.find(id);
    if (it == msgMap_.end()) return;
    auto list = std::make_shared<List>(*it->second);
    // Removing the last callback leaves an empty list in the map, so HasEntry stays true and
    // ListenerCount gives 0.
    std::erase(*list, listener);
    it->second = std::move(list);
}

void UnsafeMsgCenter::RunListener(const std::string& id, const funmsg::Payload& data) {
    auto it = msgMap_.find(id);
    if (it == msgMap_.end()) return;
    std::shared_ptr<const List> list = it->second;  // this dispatch keeps the list it started with
    for (const funmsg& listener : *list) listener(data);
}

void UnsafeMsgCenter::Dispose() { msgMap_.clear(); }

size_t UnsafeMsgCenter::ListenerCount(const std::string& id) const {
    auto it = msgMap_.find(id);
    return it == msgMap_.end() ? 0 : it->second->size();
}

}  // namespace game
