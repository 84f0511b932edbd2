#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/desktop/DesktopWindow.h"
#include "engine/EngineFwd.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "tests/support/XvfbDisplay.h"

namespace desktop_test {

// One drawn frame, read back from the window.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;  // top row first

    // The pixel at a screen point (pixels, origin bottom-left), clamped to the frame.
    engine::Color At(engine::Vector2 screen) const;
    // Every pixel within a few levels of one colour: nothing was drawn, or one rectangle covers all.
    bool Blank() const;
};

// The game's window on a private Xvfb display with Mesa's software renderer, for tests and benchmarks that
// look at what a player sees. Frames are drawn as the program draws them (at the end of each engine frame);
// Capture draws one more and saves it.
class WindowRig {
public:
    ~WindowRig();
    // Empty when the window is open; otherwise why not. `skip` is set when that is because Xvfb is not
    // installed here (./x setup installs it), which a test reports as a skip rather than a failure.
    // The display is at least `screen` pixels, so a window resized up to that size draws whole.
    std::string Open(bool& skip, desktop::WindowOptions options = {}, engine::Vector2 screen = {1280, 1024});
    void Close();
    desktop::DesktopWindow& Window() { return *window_; }

    // Draws the engine's state now, reads it back and writes build/screenshots/<name>.png.
    Frame Capture(const std::string& name);

    // The player's hand, as window events (window points, y down), for the next frame's pump.
    static void Push(const SDL_Event& event);
    static void Mouse(Uint32 type, int x, int y);
    static void Key(Uint32 type, SDL_Keycode key);
    static void WindowEvent(Uint8 event);

private:
    testing_support::XvfbDisplay display_;
    std::unique_ptr<desktop::DesktopWindow> window_;
    int shownWidth_ = 0, shownHeight_ = 0;  // the drawable size of the last frame Capture showed
};

// What an image shows at the middle of its rectangle: the middle of its sprite's picture (or its flat
// colour) times the sprite's and the image's colours, or the image's colour where it names no sprite; nothing
// when the catalogue does not know the sprite.
std::optional<engine::Color> SpriteCentre(const engine::Image& image);

// The largest channel difference between two colours, alpha ignored.
float ColourDistance(engine::Color a, engine::Color b);

}  // namespace desktop_test
