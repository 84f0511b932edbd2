#pragma once

#include <memory>
#include <string>
#include <vector>

namespace game {

// The phone's native side, reached by static method name. Every call answers at once with a text: the result
// of methods that have one (server base address, country, prices; ints as decimal text such as "1"), and the
// empty text for the rest. Later answers (purchases, logins, CD keys) come back as callbacks by name with one
// text on the bridge object, delivered through SendToBridge. Main thread.
class NativeLayer {
public:
    // The object the native side addresses its callbacks to; the name is part of the interface.
    static constexpr const char* kBridgeObjectName = "sdkmanager";

    virtual ~NativeLayer() = default;

    virtual std::string CallStatic(const std::string& method, const std::vector<std::string>& args) = 0;
    // True where this layer's "pay" ends every purchase with a store's callbacks though the platform has no
    // store of its own (the desktop's stand-in), so a purchase goes through as on a phone.
    virtual bool AnswersAsStore() const { return false; }

    // The installed layer; the desktop one until another is set.
    static NativeLayer& Instance();
    // Null brings back a fresh desktop layer. Callbacks already posted still arrive: they go by name to the
    // bridge object, not through the layer.
    static void SetInstance(std::unique_ptr<NativeLayer> layer);

    // Any thread. On the main thread in a later frame, calls `callback` with `text` on the enabled components
    // of the active object "sdkmanager" that bound it (Component::BindOperation). A missing object or
    // receiver is logged as a warning and the callback is dropped.
    static void SendToBridge(const std::string& callback, const std::string& text);
};

}  // namespace game
