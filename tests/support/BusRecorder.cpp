/*
 * Keeps a log of chosen bus messages for tests to query. The constructor registers one listener
 * for each name given, each dispatch appends to the shared message list through its owner, and the
 * destructor takes the listeners off the bus again. The queries read that list and leave it as it
 * is.
 */
#include "tests/support/BusRecorder.h"

#include <algorithm>
#include <utility>

#include "engine/core/Time.h"
#include "src/shell/bus/MicData.h"

namespace testing_support {

// The payload's type picks the suffix: an int 3 under the name "Hit" gives "Hit:3", while an empty
// payload or a type not tested here gives just "Hit".
std::string BusRecorder::Message::Entry() const {
    if (const bool* b = As<bool>()) return name + (*b ? ":true" : ":false");
    if (const int* i = As<int>()) return name + ":" + std::to_string(*i);
    if (const std::string* text = As<std::string>()) return name + ":" + *text;
    if (const game::MicData* sound = As<game::MicData>()) return name + ":" + sound->path;
    return name;
}

BusRecorder::BusRecorder(std::vector<std::string> names) {
    for (auto& name : names) {
        // Each listener has its own heap allocation because the bus binding holds its address,
        // which must stay valid while the vector grows.
        listeners_.push_back(std::make_unique<Listener>(Listener{this, std::move(name)}));
        Listener* listener = listeners_.back().get();
        game::UnsafeMsgCenter::Instance().Register(listener->name,
                                                   game::funmsg::Bind(listener, &Listener::On));
    }
}

// The bindings are not stored, so each is built again from the same object and method to name what
// is to be removed. This runs before the listeners themselves are destroyed.
BusRecorder::~BusRecorder() {
    for (auto& listener : listeners_)
        game::UnsafeMsgCenter::Instance().Remove(listener->name,
                                                 game::funmsg::Bind(listener.get(), &Listener::On));
}

std::vector<std::string> BusRecorder::Entries() const {
    std::vector<std::string> entries;
    for (const Message& message : messages_) entries.push_back(message.Entry());
    return entries;
}

std::vector<std::string> BusRecorder::Names() const {
    std::vector<std::string> names;
    for (const Message& message : messages_) names.push_back(message.name);
    return names;
}

// Compares the whole entry, so "Hit" does not match a message recorded as "Hit:3"; Count goes by
// the name alone.
bool BusRecorder::Saw(std::string_view entry) const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const Message& message) { return message.Entry() == entry; });
}

size_t BusRecorder::Count(std::string_view name) const {
    return static_cast<size_t>(std::count_if(messages_.begin(), messages_.end(),
                                             [&](const Message& message) { return Named(message, name); }));
}

// The payload carries no message name, which is why the listener supplies its own.
void BusRecorder::Listener::On(const game::funmsg::Payload& payload) {
    owner->messages_.push_back(Message{name, payload, engine::Time::GameTime()});
}

}  // namespace testing_support
