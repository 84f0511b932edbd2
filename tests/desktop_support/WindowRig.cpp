/*
 * Drives the real desktop window on a virtual display, so that tests can send it input and look at
 * its pixels. Open starts the display and then the window, and has to succeed before Capture,
 * which draws a frame, reads it back and saves it as a PNG. The input helpers only queue SDL
 * events; these take effect when the window next handles its queue. The colour helpers give a test
 * something to compare with a captured frame.
 */
#include "tests/desktop_support/WindowRig.h"

#include <stb_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/core/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteTable.h"

namespace desktop_test {

// Screen y grows upward while the rows are stored from the top, so y is flipped: in a frame 720
// high, y = 0 reads row 719. Points outside the frame read its nearest edge pixel.
engine::Color Frame::At(engine::Vector2 screen) const {
    const int x = std::clamp(static_cast<int>(screen.x), 0, width - 1);
    const int y = std::clamp(height - 1 - static_cast<int>(screen.y), 0, height - 1);
    const unsigned char* p =
        &rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
    return engine::Color::FromBytes(p[0], p[1], p[2], p[3]);
}

// Every pixel is compared with the first, with a tolerance of 8 per colour channel; alpha is
// ignored. A frame without pixels counts as blank.
bool Frame::Blank() const {
    if (rgba.empty()) return true;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        for (size_t c = 0; c < 3; ++c) {
            if (std::abs(static_cast<int>(rgba[i + c]) - static_cast<int>(rgba[c])) > 8) return false;
        }
    }
    return true;
}

WindowRig::~WindowRig() { Close(); }

// An empty string means success. When one is returned, `skip` separates a machine without Xvfb
// from a real failure.
std::string WindowRig::Open(bool& skip, desktop::WindowOptions options, engine::Vector2 screen) {
    skip = false;
    if (!testing_support::XvfbDisplay::Installed()) {
        skip = true;
        return "Xvfb is not installed (./x setup installs xvfb); the window is not tested here";
    }
    std::string error;
    // The display is made large enough for both the window and `screen`, so a test can later
    // resize up to that size.
    if (!display_.Start(error, std::max(options.width, static_cast<int>(screen.x)),
                        std::max(options.height, static_cast<int>(screen.y))))
        return error;
    // SDL reads this when its audio starts, so it has to be set before the window opens.
    setenv("SDL_AUDIODRIVER", "dummy", 1);  // a device that plays nowhere, so the mixer runs as in play
    window_ = desktop::DesktopWindow::Open(options);
    if (!window_) return "the window did not open on " + display_.Name() + " (see the log)";
    return {};
}

void WindowRig::Close() {
    // The window lives on the display, so it goes first.
    window_.reset();
    display_.Stop();
}

Frame WindowRig::Capture(const std::string& name) {
    Frame frame;
    // A window resized since its last shown frame keeps its old back buffer until a frame is shown: one is
    // drawn and shown first, so that the frame read back is whole at the new size.
    if (window_->DrawableWidth() != shownWidth_ || window_->DrawableHeight() != shownHeight_) {
        window_->Render();
        window_->Present();
    }
    window_->Render();
    // Pixels are read before Present, because the back buffer's content is undefined once it has
    // been swapped.
    frame.rgba = window_->ReadPixels(frame.width, frame.height);
    window_->Present();
    shownWidth_ = frame.width;
    shownHeight_ = frame.height;
    desktop::WritePng(std::string(GAME_SCREENSHOT_DIR) + "/" + name + ".png", frame.rgba, frame.width,
                      frame.height);
    return frame;
}

void WindowRig::Push(const SDL_Event& event) {
    SDL_Event copy = event;
    SDL_PushEvent(&copy);
}

void WindowRig::Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        // Motion is sent with the left button held, so it acts as a drag.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
    }
    Push(e);
}

void WindowRig::Key(Uint32 type, SDL_Keycode key) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    Push(e);
}

void WindowRig::WindowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    Push(e);
}

// The expected colour is the picture's centre pixel times the sprite's colour times the image's
// tint. A sprite without a picture file counts as white; an unknown sprite or an unreadable file
// gives no value.
std::optional<engine::Color> SpriteCentre(const engine::Image& image) {
    if (image.Sprite().empty()) return image.GetColor();  // a plain rectangle of its colour
    const auto sprite = engine::SpriteTable::Find(image.Sprite());
    if (!sprite) return std::nullopt;
    engine::Color picture = engine::Color::White();
    if (!sprite->image.empty()) {
        int w = 0, h = 0, n = 0;
        // The flip flag is global to stb_image, so it is set here rather than relied on.
        stbi_set_flip_vertically_on_load(0);
        unsigned char* px =
            stbi_load((engine::Resources::Root() + "/" + sprite->image).c_str(), &w, &h, &n, 4);
        if (!px) return std::nullopt;
        const unsigned char* c =
            px + (static_cast<size_t>(h / 2) * static_cast<size_t>(w) + static_cast<size_t>(w / 2)) * 4;
        picture = engine::Color::FromBytes(c[0], c[1], c[2], c[3]);
        stbi_image_free(px);
    }
    const engine::Color tint = image.GetColor();
    return engine::Color{picture.r * sprite->color.r * tint.r, picture.g * sprite->color.g * tint.g,
                         picture.b * sprite->color.b * tint.b, picture.a * sprite->color.a * tint.a};
}

// The largest difference on one channel, with alpha left out: (1, 0.5, 0) and (0.8, 0.5, 0.1) are
// 0.2 apart.
float ColourDistance(engine::Color a, engine::Color b) {
    return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

}  // namespace desktop_test
