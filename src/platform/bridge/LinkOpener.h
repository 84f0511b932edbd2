#pragma once

#include <memory>
#include <string>

namespace game {

// The system's link opener: opens an address outside the game (a store page, another app). An empty
// address is refused with a warning. The desktop one logs the address. Main thread.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    virtual void Open(const std::string& url) = 0;

    static LinkOpener& Instance();
    static void SetInstance(std::unique_ptr<LinkOpener> opener);  // null: a fresh desktop opener
};

}  // namespace game
