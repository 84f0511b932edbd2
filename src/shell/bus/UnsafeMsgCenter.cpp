/*
 * Keeps the bus's names, listener lists and payload warnings. A name resolves to an index into
 * entries_; registering, removing or dropping listeners builds a new list, and Replace installs it
 * and refreshes the pointer range that mirrors it. While a dispatch runs, replaced lists are
 * parked in retired_ rather than freed, because the dispatch may still be walking them. Create
 * ties Dispose to the game's reset, which empties the lists but keeps the names and their indexes.
 */
#include "src/shell/bus/UnsafeMsgCenter.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "src/shell/scenes/GameSingletons.h"

namespace game {

namespace {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    // The demangler returns a malloc'd buffer, already copied into name by now; free also accepts
    // the null pointer of a failed call.
    std::free(readable);
    return name;
}

}  // namespace

// ---- funmsg

funmsg funmsg::Static(void (*operation)(const Payload&)) {
    funmsg f;
    if (!operation) return f;
    f.Store(operation);
    f.call_ = &CallStatic;
    return f;
}

void funmsg::CallStatic(const funmsg& f, const Payload& payload) {
    f.Load<void (*)(const Payload&)>()(payload);
}

bool funmsg::operator==(const funmsg& other) const {
    // Empty callbacks equal one another and nothing else. For the rest the type is compared before
    // the bytes, since operations of different types could hold the same bytes.
    if (!call_ || !other.call_) return !call_ && !other.call_;
    return target_ == other.target_ && *operationType_ == *other.operationType_ &&
           std::memcmp(operation_, other.operation_, kOperationBytes) == 0;
}

// ---- Names

UnsafeMsgCenter::UnsafeMsgCenter() {
    entries_.reserve(MessageDefine::All.size());
    for (size_t i = 0; i < MessageDefine::All.size(); ++i) {
        // Entry i is All[i], so a position from MessageDefine::IndexOf is also an index into
        // entries_.
        entries_.emplace_back(MessageDefine::All[i]);
        byName_.emplace(entries_.back().name, static_cast<uint32_t>(i));
    }
}

uint32_t UnsafeMsgCenter::Find(std::string_view id) const {
    auto it = byName_.find(id);
    return it == byName_.end() ? kNone : it->second;
}

uint32_t UnsafeMsgCenter::FindText(const char* id) const { return id ? Find(std::string_view(id)) : kNone; }

uint32_t UnsafeMsgCenter::Intern(std::string_view id) {
    if (uint32_t index = Find(id); index != kNone) return index;
    const auto index = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back(id);
    // Each name added after construction gets a range too, so otherRanges_ grows in step with
    // entries_; the first such name takes index All.size().
    otherRanges_.emplace_back();
    byName_.emplace(entries_.back().name, index);
    return index;
}

// ---- The bus

UnsafeMsgCenter* UnsafeMsgCenter::Create() {
    auto* bus = new UnsafeMsgCenter();
    GameSingletons::OnReset([bus] { bus->Dispose(); });
    return bus;
}

void UnsafeMsgCenter::Replace(uint32_t index, List listeners) {
    Entry& entry = entries_[index];
    // kNone means that no dispatch is walking a list, so the retired ones can go and the old list
    // is freed by the assignment below.
    if (dispatching_ == kNone)
        retired_.clear();
    else if (entry.listeners)
        retired_.push_back(std::move(entry.listeners));
    entry.listeners = std::make_unique<const List>(std::move(listeners));
    Range& range = RangeOf(index);
    range.first = entry.listeners->data();
    range.last = range.first + entry.listeners->size();
}

void UnsafeMsgCenter::Register(std::string_view id, const funmsg& listener) {
    if (!listener) return;
    const uint32_t index = Intern(id);
    const List* current = entries_[index].listeners.get();
    List next = current ? *current : List{};
    next.push_back(listener);
    Replace(index, std::move(next));
}

void UnsafeMsgCenter::Remove(std::string_view id, const funmsg& listener) {
    if (!listener) return;
    const uint32_t index = Find(id);
    if (index == kNone || !entries_[index].listeners) return;
    List next = *entries_[index].listeners;
    // Without a match the current list stays in place and nothing is retired.
    if (std::erase(next, listener) == 0) return;
    Replace(index, std::move(next));
}

void UnsafeMsgCenter::DropDestroyed(uint32_t index) {
    const List* current = entries_[index].listeners.get();
    if (!current) return;
    List kept;
    kept.reserve(current->size());
    for (const funmsg& listener : *current)
        if (listener.Alive()) kept.push_back(listener);
    const size_t dropped = current->size() - kept.size();
    if (dropped == 0) return;  // an outer dispatch of the same name already dropped it
    // This call may free the list behind current, which is not read afterwards. If one of three
    // listeners is dead, two are kept and one warning follows.
    Replace(index, std::move(kept));
    for (size_t i = 0; i < dropped; ++i) {
        engine::Log::Warning("Bus: a listener of \"" + entries_[index].name +
                             "\" belongs to a destroyed object and was dropped; the object must Remove its "
                             "bus listeners when it is destroyed or closed");
    }
}

void UnsafeMsgCenter::ReportPayloadType(const std::type_info& expected, const std::type_info& received) {
    const std::string& message =
        dispatching_ == kNone ? std::string("(no dispatch)") : entries_[dispatching_].name;
    std::string key = message + '\n' + expected.name() + '\n' + received.name();
    // The insert fails for a message and type pair already reported, so each combination is logged
    // once until Dispose clears the set.
    if (!reported_.insert(std::move(key)).second) return;
    engine::Log::Warning("Bus: a listener of \"" + message + "\" reads a payload of type " +
                         TypeName(expected) + " but was sent " + TypeName(received) +
                         "; it reads nothing. MessageDefine.h lists each message's payload type");
}

void UnsafeMsgCenter::Dispose() {
    if (dispatching_ == kNone) retired_.clear();
    for (Entry& entry : entries_) {
        if (dispatching_ != kNone && entry.listeners) retired_.push_back(std::move(entry.listeners));
        entry.listeners.reset();
    }
    // The ranges pointed into the lists dropped above, so they are emptied too and no stale
    // pointers remain in them.
    constantRanges_.fill(Range{});
    otherRanges_.assign(otherRanges_.size(), Range{});
    reported_.clear();
}

bool UnsafeMsgCenter::HasEntry(std::string_view id) const {
    const uint32_t index = Find(id);
    return index != kNone && entries_[index].listeners != nullptr;
}

size_t UnsafeMsgCenter::ListenerCount(std::string_view id) const {
    const uint32_t index = Find(id);
    return index == kNone || !entries_[index].listeners ? 0 : entries_[index].listeners->size();
}

}  // namespace game
