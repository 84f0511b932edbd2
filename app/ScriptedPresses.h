#pragma once

#include <deque>
#include <string>

namespace app {

// Presses named buttons in order, as a player's taps would, for runs without anyone at the screen (the
// first-run agreement of a fresh data folder). A path names an object by name anywhere in the scene, then
// its children ("LicenseWindow/Panel/BtnAccept"). Each press waits until the object is active and a tap at
// its centre would reach it (its window takes touches); then the tap goes in and the next path waits. Main
// thread, once per frame.
class ScriptedPresses {
public:
    void Add(std::string path) { pending_.push_back(std::move(path)); }
    bool Empty() const { return pending_.empty(); }
    void AfterFrame();

private:
    std::deque<std::string> pending_;
};

}  // namespace app
