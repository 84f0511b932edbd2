#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/shell/bus/UnsafeMsgCenter.h"

namespace testing_support {

// Records every dispatch of the named bus messages while it lives, in dispatch order, with its payload and
// the game time it came at. Main thread only, as the bus.
class BusRecorder {
public:
    struct Message {
        std::string name;
        game::funmsg::Payload payload;
        double gameTime = 0;

        // The payload as a T; null when it is empty or of another type.
        template <class T>
        const T* As() const {
            return game::PayloadAs<T>(payload);
        }
        // "name", or "name:value" for a bool ("true"/"false"), an int, a text or a sound's clip path.
        std::string Entry() const;
    };

    explicit BusRecorder(std::vector<std::string> names);
    ~BusRecorder();
    BusRecorder(const BusRecorder&) = delete;
    BusRecorder& operator=(const BusRecorder&) = delete;

    const std::vector<Message>& Messages() const { return messages_; }
    bool Empty() const { return messages_.empty(); }
    void Clear() { messages_.clear(); }

    // Each message's Entry(), in order.
    std::vector<std::string> Entries() const;
    std::vector<std::string> Names() const;
    bool Saw(std::string_view entry) const;

    // An empty name stands for every message.
    size_t Count(std::string_view name = {}) const;
    // The payloads that hold a T, in order.
    template <class T>
    std::vector<T> Values(std::string_view name = {}) const {
        std::vector<T> values;
        for (const Message& message : messages_)
            if (const T* value = Named(message, name) ? message.As<T>() : nullptr) values.push_back(*value);
        return values;
    }
    // The payload of the last message; nullopt when none came or it holds no T.
    template <class T>
    std::optional<T> Last(std::string_view name = {}) const {
        for (auto it = messages_.rbegin(); it != messages_.rend(); ++it) {
            if (!Named(*it, name)) continue;
            const T* value = it->As<T>();
            return value ? std::optional<T>(*value) : std::nullopt;
        }
        return std::nullopt;
    }

private:
    struct Listener {
        BusRecorder* owner;
        std::string name;
        void On(const game::funmsg::Payload& payload);
    };

    static bool Named(const Message& message, std::string_view name) {
        return name.empty() || message.name == name;
    }

    std::vector<std::unique_ptr<Listener>> listeners_;
    std::vector<Message> messages_;
};

}  // namespace testing_support
