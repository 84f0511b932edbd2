#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// Callbacks fired together: a button's click, a toggle's change. Invoke calls the listeners present when it
// began, in the order they were added, so a listener may add or remove listeners (itself included) while it
// runs; the change counts from the next Invoke. Main thread only.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    // Answers the id for RemoveListener; an empty callback is refused with 0.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        const int id = nextId_++;
        entries_.push_back({id, std::make_shared<Listener>(std::move(listener))});
        return id;
    }
    bool RemoveListener(int id) {
        return std::erase_if(entries_, [id](const Entry& e) { return e.id == id; }) > 0;
    }
    void RemoveAllListeners() { entries_.clear(); }
    size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) const {
        const auto snapshot = entries_;
        for (const auto& e : snapshot) (*e.call)(args...);
    }

private:
    struct Entry {
        int id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> entries_;
    int nextId_ = 1;
};

}  // namespace engine
