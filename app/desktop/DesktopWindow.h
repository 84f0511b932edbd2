#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace desktop {

class GlRenderer;
class SdlAudioOutput;

struct WindowOptions {
    int width = 540;  // the 1080 x 1920 design canvas at half size
    int height = 960;
    std::string title = "Archery";
    bool sound = true;
    // The close button; the program's quit path. Without one it asks the application to quit.
    std::function<void()> onClose;
    // True for a scripted run, which no one needs to see frame by frame (the pictures it takes are drawn
    // apart): the window then draws at most kCappedDrawsPerSecond frames a second of real time, as drawing
    // every one in software is most of such a run's cost, above all when its frames run ahead of real time.
    bool capDraws = false;
};

// The game in a real window, standing in for the phone's screen, touch and speakers: an SDL2 window with an
// OpenGL 3.3 core context (through libepoxy) that a GlRenderer draws into. Attached to the frame loop, it
// pumps the window's events before each frame's Update (the mouse as the finger, y flipped to the engine's
// bottom-left origin; Escape as the back key; resizes to Screen; focus and minimising to the World; the close
// button to onClose) and draws and presents at the end of each frame (of a scripted run's, at most 30 a
// second). Main thread; one at a time.
class DesktopWindow {
public:
    static constexpr double kCappedDrawsPerSecond = 30;

    // True when an X11 or Wayland display is named in the environment.
    static bool DisplayPresent();
    // Null, with the reason logged, when SDL, the window, the GL context or the renderer cannot start.
    static std::unique_ptr<DesktopWindow> Open(const WindowOptions& options = {});
    ~DesktopWindow();  // detaches from the frame loop first
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Hooks into World's frame; Open attaches. A detached window draws only when told.
    void Attach();
    void Detach();

    void PumpEvents();
    // Draws the engine's state into the back buffer; Present shows it.
    void Render();
    void Present();
    // Waits until the GPU (Mesa's threads, in software) has finished what Render asked for.
    void Finish();
    // The back buffer as RGBA rows, top row first (read it after Render, before Present).
    std::vector<unsigned char> ReadPixels(int& width, int& height) const;
    int DrawableWidth() const;
    int DrawableHeight() const;
    // Asks for a new size in window points; the engine hears of it with the window's next events.
    void Resize(int width, int height);
    // The frames drawn at their end so far (not the draws asked for by Render alone).
    long long FramesDrawn() const { return framesDrawn_; }

private:
    DesktopWindow();
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<SdlAudioOutput> audio_;
    std::function<void()> onClose_;
    bool capDraws_ = false;
    double lastDrawSeconds_ = -1;  // steady clock
    long long framesDrawn_ = 0;
    int beforeHook_ = 0;
    int endHook_ = 0;
    bool pointerDown_ = false;
    bool minimised_ = false;
};

// Writes RGBA rows (top row first) as a PNG; false with the reason logged when it cannot.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height);

}  // namespace desktop
