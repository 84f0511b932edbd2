#pragma once

#include <any>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

namespace game {

// A bus callback: one operation of one target object (or a free function), taking the payload.
// Two callbacks are equal when they name the same target and the same operation, so a callback made anew for
// Remove matches the one registered earlier.
class funmsg {
public:
    using Payload = std::any;  // empty for no payload

    funmsg() = default;

    template <class T>
    static funmsg Bind(T* target, void (T::*operation)(const Payload&)) {
        funmsg f;
        f.target_ = target;
        f.key_ = KeyOf(operation);
        f.call_ = [target, operation](const Payload& p) { (target->*operation)(p); };
        return f;
    }
    static funmsg Static(void (*operation)(const Payload&)) {
        funmsg f;
        f.key_ = KeyOf(operation);
        f.call_ = operation;
        return f;
    }

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(const Payload& payload) const { call_(payload); }
    bool operator==(const funmsg& other) const { return target_ == other.target_ && key_ == other.key_; }

private:
    template <class Op>
    static std::string KeyOf(Op operation) {
        std::string key(typeid(Op).name());
        key.push_back('#');
        char bytes[sizeof(Op)];
        std::memcpy(bytes, &operation, sizeof(Op));
        key.append(bytes, sizeof(Op));
        return key;
    }

    const void* target_ = nullptr;
    std::string key_;
    std::function<void(const Payload&)> call_;
};

// Reads a payload of a given type: null when the payload is empty or of another type.
template <class T>
const T* PayloadAs(const funmsg::Payload& payload) {
    return std::any_cast<T>(&payload);
}

// The message bus: string-named messages, each with an ordered list of callbacks. Main thread only.
// A dispatch runs the list stored under the name when it starts; registrations made or removed during it
// change only later dispatches. Dispatches nest. A listener's exception ends the dispatch and reaches the
// sender. Listeners are held strongly: every registering object removes what it registered.
class UnsafeMsgCenter {
public:
    static UnsafeMsgCenter& Instance();

    void Register(const std::string& id, const funmsg& listener);
    void Remove(const std::string& id, const funmsg& listener);  // every equal callback; the entry stays
    void RunListener(const std::string& id, const funmsg::Payload& data = {});
    void Dispose();

    bool HasEntry(const std::string& id) const { return msgMap_.count(id) > 0; }
    size_t ListenerCount(const std::string& id) const;

private:
    using List = std::vector<funmsg>;
    std::map<std::string, std::shared_ptr<const List>> msgMap_;
};

}  // namespace game
