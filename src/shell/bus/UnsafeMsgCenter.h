#pragma once

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "src/shell/bus/MessageDefine.h"

namespace game {

// A bus callback: one operation of one target object (or a free function), taking the payload.
// Two callbacks are equal when they name the same target and the same operation, so a callback made anew for
// Remove matches the one registered earlier. A callback bound to an engine object (a component, a window)
// knows when that object is destroyed; the bus never calls it after that. Copying one allocates nothing.
class funmsg {
public:
    using Payload = std::any;  // empty for no payload

    funmsg() = default;

    template <class T>
    static funmsg Bind(T* target, void (T::*operation)(const Payload&)) {
        funmsg f;
        if (!target || !operation) return f;
        f.target_ = target;
        f.Store(operation);
        f.call_ = &CallMember<T>;
        if constexpr (std::is_base_of_v<engine::Object, T>) {
            f.life_ = target->Token();
            f.alive_ = &f.life_->alive;
        }
        return f;
    }
    static funmsg Static(void (*operation)(const Payload&));

    explicit operator bool() const { return call_ != nullptr; }
    void operator()(const Payload& payload) const { call_(*this, payload); }
    bool operator==(const funmsg& other) const;
    // False once the engine object the callback is bound to is destroyed; true for every other target.
    bool Alive() const { return *alive_; }

private:
    using Call = void (*)(const funmsg&, const Payload&);
    static constexpr size_t kOperationBytes = 2 * sizeof(void*);  // a member function pointer (Itanium ABI)

    template <class Op>
    void Store(Op operation) {
        static_assert(sizeof(Op) <= kOperationBytes && std::is_trivially_copyable_v<Op>);
        std::memcpy(operation_, &operation, sizeof(Op));
        operationType_ = &typeid(Op);
    }
    template <class Op>
    Op Load() const {
        Op operation;
        std::memcpy(&operation, operation_, sizeof(Op));
        return operation;
    }
    template <class T>
    static void CallMember(const funmsg& f, const Payload& payload) {
        (static_cast<T*>(f.target_)->*f.Load<void (T::*)(const Payload&)>())(payload);
    }
    static void CallStatic(const funmsg& f, const Payload& payload);

    void* target_ = nullptr;
    Call call_ = nullptr;
    const std::type_info* operationType_ = nullptr;
    alignas(void*) unsigned char operation_[kOperationBytes] = {};
    static constexpr bool kAlwaysAlive = true;
    const bool* alive_ = &kAlwaysAlive;        // the target's life flag, or kAlwaysAlive
    std::shared_ptr<engine::LifeToken> life_;  // keeps the target's flag readable after the target is gone
};

// The message bus: text-named messages, each with an ordered list of callbacks. Main thread only.
// A dispatch runs the list stored under the name when it starts; registrations made or removed during it
// change only later dispatches. Dispatches nest. A listener's exception ends the dispatch and reaches the
// sender. Listeners are held strongly, and every registering object removes what it registered; a
// listener bound to an engine object that was destroyed without doing so is dropped at its next dispatch,
// with a warning naming the message, instead of being called.
//
// Names: a MessageDefine constant is known by its address, so a dispatch under one reads no text and
// hashes nothing; any other text works too and is looked up by its characters. Neither way builds a
// string: a dispatch allocates nothing (a payload too large for std::any's own room is the sender's).
class UnsafeMsgCenter {
public:
    // Inline: senders reach the bus through this on every dispatch.
    static UnsafeMsgCenter& Instance() {
        static UnsafeMsgCenter* const bus = Create();
        return *bus;
    }

    void Register(std::string_view id, const funmsg& listener);
    void Remove(std::string_view id, const funmsg& listener);  // every equal callback; the entry stays
    // Registers (`on`) or removes `target`'s handlers, one row per message: the form of a part that listens to
    // a fixed set of messages while it is live.
    template <class T, size_t N>
    void Listen(bool on, T* target,
                const std::pair<const char*, void (T::*)(const funmsg::Payload&)> (&table)[N]) {
        for (const auto& [id, handler] : table) {
            if (on) {
                Register(id, funmsg::Bind(target, handler));
            } else {
                Remove(id, funmsg::Bind(target, handler));
            }
        }
    }
    void RunListener(const char* id, const funmsg::Payload& data) {
        const size_t constant = MessageDefine::IndexOf(id);
        Dispatch(constant != MessageDefine::kNotAConstant ? static_cast<uint32_t>(constant) : FindText(id),
                 data);
    }
    void RunListener(std::string_view id, const funmsg::Payload& data) { Dispatch(Find(id), data); }
    // Without payload (most messages): no empty payload is made and unmade on each dispatch.
    void RunListener(const char* id) { RunListener(id, kNoPayload); }
    void RunListener(std::string_view id) { RunListener(id, kNoPayload); }
    // Text payloads travel as std::string (see MessageDefine.h); a character pointer or a view would give
    // one message two payload types, so it does not compile.
    template <class Id, class Text>
    requires std::is_convertible_v<Text, const char*> ||
        std::is_same_v<std::remove_cvref_t<Text>, std::string_view>
    void RunListener(Id&&, Text&&) = delete;
    void Dispose();

    bool HasEntry(std::string_view id) const;
    size_t ListenerCount(std::string_view id) const;

    // Called by PayloadAs when a listener finds a payload of another type than it reads: logged once per
    // message and pair of types until the bus is disposed.
    void ReportPayloadType(const std::type_info& expected, const std::type_info& received);

private:
    using List = std::vector<funmsg>;
    struct Entry {
        explicit Entry(std::string_view text) : name(text) {}
        std::unique_ptr<const List> listeners;  // null: no entry (never registered, or disposed)
        std::string name;
    };
    // An entry's listeners as a dispatch walks them: the current list's elements.
    struct Range {
        const funmsg* first = nullptr;
        const funmsg* last = nullptr;
    };
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr size_t kConstants = MessageDefine::All.size();
    static inline const funmsg::Payload kNoPayload{};

    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    // Marks the running dispatch, for payload reports and so that lists replaced meanwhile are kept, also
    // when a listener throws. It writes only the mark and reads nothing else: a counter's read-modify-write
    // on every dispatch would chain one dispatch to the next and cost about as much as the call itself.
    class DispatchScope {
    public:
        DispatchScope(UnsafeMsgCenter& bus, uint32_t index) : bus_(bus), outer_(bus.dispatching_) {
            bus_.dispatching_ = index;
        }
        ~DispatchScope() { bus_.dispatching_ = outer_; }
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

    private:
        UnsafeMsgCenter& bus_;
        uint32_t outer_;
    };

    UnsafeMsgCenter();
    static UnsafeMsgCenter* Create();
    uint32_t Find(std::string_view id) const;
    uint32_t FindText(const char* id) const;  // null: none
    uint32_t Intern(std::string_view id);
    // Inline, so a dispatch under a constant costs about one more call than calling the listener directly.
    void Dispatch(uint32_t index, const funmsg::Payload& data) {
        if (index == kNone) return;
        const Range& range = RangeOf(index);
        const funmsg* listener = range.first;  // copied: a listener may register a new name meanwhile
        const funmsg* const last = range.last;
        if (listener == last) return;
        DispatchScope scope(*this, index);
        for (; listener != last; ++listener) {
            if (listener->Alive()) [[likely]]
                (*listener)(data);
            else
                DropDestroyed(index);
        }
    }
    Range& RangeOf(uint32_t index) {
        return index < kConstants ? constantRanges_[index] : otherRanges_[index - kConstants];
    }
    void Replace(uint32_t index, List listeners);
    void DropDestroyed(uint32_t index);

    // Every name ever registered keeps its place for the life of the process; the constants come first, in
    // MessageDefine order.
    std::vector<Entry> entries_;
    // Each entry's range, the first thing a dispatch reads: the constants' inside the bus itself, so a
    // dispatch under one reaches its listeners with one load less.
    std::array<Range, kConstants> constantRanges_{};
    std::vector<Range> otherRanges_;
    std::unordered_map<std::string, uint32_t, NameHash, std::equal_to<>> byName_;
    // Lists replaced while a dispatch may be walking them; freed by the next change outside every dispatch.
    std::vector<std::unique_ptr<const List>> retired_;
    uint32_t dispatching_ = kNone;  // the innermost running dispatch; kNone outside every dispatch
    std::set<std::string, std::less<>> reported_;
};

// Reads a payload of a given type: null when the payload is empty or of another type. Another type means
// the sender and this listener disagree about the message; that is logged once, naming the message.
template <class T>
const T* PayloadAs(const funmsg::Payload& payload) {
    const T* value = std::any_cast<T>(&payload);
    if (!value && payload.has_value())
        UnsafeMsgCenter::Instance().ReportPayloadType(typeid(T), payload.type());
    return value;
}

// The game's one bus, as the windows and controllers name it.
inline UnsafeMsgCenter& Bus() { return UnsafeMsgCenter::Instance(); }
inline void Send(const char* message, const funmsg::Payload& payload = {}) {
    UnsafeMsgCenter::Instance().RunListener(message, payload);
}

}  // namespace game
