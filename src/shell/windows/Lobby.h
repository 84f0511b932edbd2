#pragma once

#include <functional>

#include "src/shell/windows/HomePageEnum.h"
#include "src/shell/windows/ShopPageEnum.h"
#include "src/shell/windows/UIWindowName.h"

namespace game {

class BaseWindow;

// What the windows and modes below the lobby ask of it: returning to it, opening one of its pages, and the
// marks it reads when it opens next. The lobby installs the roads at start-up; the marks live here so that a
// shop offer or a mode's end can set them without knowing the lobby. Main thread.
class Lobby {
public:
    using Road = std::function<void(UIWindowName view, std::function<void()> alsoThen)>;
    static inline Road returnRoad;                                  // a mode's scene ends, the lobby is built
    static inline Road openRoad;                                    // the lobby opens from a result window
    static inline std::function<void(HomePageEnum)> showRoad;       // the home window with the top bar
    static inline std::function<bool(BaseWindow*, HomePageEnum)> pageRoad;  // false: not the home window

    // Leaves the mode for the lobby, which then shows `view`; `alsoThen` runs once it shows.
    static void ReturnTo(UIWindowName view, std::function<void()> alsoThen = nullptr);
    // Opens the lobby from a result window over it.
    static void Open(UIWindowName view, std::function<void()> alsoThen = nullptr);
    // Shows the home window on `page` with the top bar.
    static void ShowWithTop(HomePageEnum page);
    // The page `window` shows when it is the home window; false for any other window.
    static bool SetPage(BaseWindow* window, HomePageEnum page);

    static inline ShopPageEnum shopSection = ShopPageEnum::Normal;  // where the shop page opens next
    static inline HomePageEnum willGoto = HomePageEnum::Match;      // the page the next lobby opens on
    static inline bool canTouch = true;                             // the top bar takes touches
    static inline bool showAward = false;          // the login granted the social-connect reward
    static inline bool requestHot = false;         // the home panel asks for its hot offers again
    static inline bool requestMysteryInfo = false;  // the home panel asks for the mystery shop again
    static inline bool requestRankInfo = false;    // the home window asks for the rankings again
    static inline int lastIndex = 0;               // the arena whose Wi-Fi button opened the Wi-Fi lobby last
};

}  // namespace game
