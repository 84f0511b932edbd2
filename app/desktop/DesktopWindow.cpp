/*
 * Turns an SDL window and its OpenGL context into the engine's screen, pointer and keys, and
 * writes pixel rows out as PNG files. Open builds the parts in a fixed order, because the renderer
 * needs a current context and the frame hooks need the renderer; the destructor starts by removing
 * the hooks and ends with SDL itself. While attached, one World hook drains SDL's queue into
 * Input, Screen and World, and the other draws and swaps. They share the minimised flag, which the
 * events set and the drawing obeys.
 */
#include "app/desktop/DesktopWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>

#include "app/desktop/GlRenderer.h"
#include "app/desktop/SdlAudioOutput.h"
#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/World.h"

namespace desktop {

// Both handles start null, so the destructor can tell how far Open got and release only what was
// made.
struct DesktopWindow::Sdl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

namespace {

// The keys the game reads; the phone's back key arrives as Escape.
constexpr std::pair<SDL_Keycode, engine::KeyCode> kKeys[] = {
    {SDLK_ESCAPE, engine::KeyCode::Escape},   {SDLK_AC_BACK, engine::KeyCode::Escape},
    {SDLK_RETURN, engine::KeyCode::Return},   {SDLK_KP_ENTER, engine::KeyCode::Return},
    {SDLK_SPACE, engine::KeyCode::Space},     {SDLK_BACKSPACE, engine::KeyCode::Backspace},
    {SDLK_TAB, engine::KeyCode::Tab},         {SDLK_LEFT, engine::KeyCode::LeftArrow},
    {SDLK_RIGHT, engine::KeyCode::RightArrow}, {SDLK_UP, engine::KeyCode::UpArrow},
    {SDLK_DOWN, engine::KeyCode::DownArrow},  {SDLK_F1, engine::KeyCode::F1},
};

// A linear search of the short table; a key that is not in it gives nullopt, and PumpEvents drops
// the event.
std::optional<engine::KeyCode> KeyOf(SDL_Keycode key) {
    for (const auto& [sdl, code] : kKeys) {
        if (sdl == key) return code;
    }
    return std::nullopt;
}

}  // namespace

bool DesktopWindow::DisplayPresent() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // An empty variable counts as unset: DISPLAY="" without WAYLAND_DISPLAY gives false. The
    // pointers are tested first because getenv returns null for a missing name.
    return (x11 && *x11) || (wayland && *wayland);
}

// The holder exists from the start, so the destructor can read through sdl_ whichever step of Open
// failed.
DesktopWindow::DesktopWindow() : sdl_(std::make_unique<Sdl>()) {}

std::unique_ptr<DesktopWindow> DesktopWindow::Open(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::Log::Error(std::string("Window: SDL video does not start: ") + SDL_GetError());
        return nullptr;
    }
    // From here on an early return destroys w, whose destructor frees what exists so far and gives
    // back the video subsystem. A failed init returns before this point, so it is not matched by a
    // quit.
    std::unique_ptr<DesktopWindow> w(new DesktopWindow());
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    w->sdl_->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                         options.height, SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w->sdl_->window) {
        engine::Log::Error(std::string("Window: cannot open a window: ") + SDL_GetError());
        return nullptr;
    }
    // Creating the context also makes it current on this thread, which glGetString and the
    // renderer's Init below depend on.
    w->sdl_->context = SDL_GL_CreateContext(w->sdl_->window);
    if (!w->sdl_->context) {
        engine::Log::Error(std::string("Window: no OpenGL 3.3 core context: ") + SDL_GetError());
        return nullptr;
    }
    SDL_GL_SetSwapInterval(0);  // the frame loop keeps the pace
    engine::Log::Info(std::string("Window: ") + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
                      ", OpenGL " + reinterpret_cast<const char*>(glGetString(GL_VERSION)));
    w->renderer_ = std::make_unique<GlRenderer>();
    if (!w->renderer_->Init(GAME_FONT_DIR)) return nullptr;
    // The size in pixels, which on a high-density display is larger than the requested one in
    // window points. It is set here so that the first frame has it without waiting for a resize
    // event.
    engine::Screen::SetSize(w->DrawableWidth(), w->DrawableHeight());
    // The fallback keeps onClose_ from being empty when the caller gave nothing, so PumpEvents
    // calls it without a check.
    w->onClose_ = options.onClose ? options.onClose : [] { engine::Application::Quit(); };
    w->capDraws_ = options.capDraws;
    if (options.sound) w->audio_ = SdlAudioOutput::Open();
    // Last, so that no hook can reach a half-built window. The hooks capture the raw object
    // pointer, which stays the same when the returned unique_ptr is moved.
    w->Attach();
    return w;
}

DesktopWindow::~DesktopWindow() {
    Detach();
    audio_.reset();
    // Deleting GL objects acts on the current context, so this window's own is made current before
    // the renderer goes.
    if (sdl_->context) SDL_GL_MakeCurrent(sdl_->window, sdl_->context);
    renderer_.reset();  // its GL objects go while the context lives
    if (sdl_->context) SDL_GL_DeleteContext(sdl_->context);
    if (sdl_->window) SDL_DestroyWindow(sdl_->window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void DesktopWindow::Attach() {
    // A non-zero beforeHook_ means attached, so a second call adds no second pair of hooks.
    if (beforeHook_) return;
    engine::World& world = engine::World::Instance();
    beforeHook_ = world.AddFrameHook(engine::FramePhase::BeforeUpdate, [this] { PumpEvents(); });
    endHook_ = world.AddFrameHook(engine::FramePhase::EndOfFrame, [this] {
        const double now =
            std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
        // At 30 draws a second the gap is about 33 ms: with frames 20 ms apart, the one at 0
        // draws, the one at 20 is skipped and the one at 40 draws. A skipped frame leaves
        // lastDrawSeconds_ alone, and its starting value of -1 lets the first frame through.
        if (capDraws_ && lastDrawSeconds_ >= 0 && now - lastDrawSeconds_ < 1 / kCappedDrawsPerSecond) return;
        lastDrawSeconds_ = now;
        ++framesDrawn_;
        Render();
        Present();
    });
}

void DesktopWindow::Detach() {
    if (!beforeHook_) return;
    engine::World::Instance().RemoveFrameHook(beforeHook_);
    engine::World::Instance().RemoveFrameHook(endHook_);
    // Zeroing both ids makes a repeated Detach do nothing and lets Attach hook in again.
    beforeHook_ = endHook_ = 0;
}

int DesktopWindow::DrawableWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return w;
}

int DesktopWindow::DrawableHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(sdl_->window, &w, &h);
    return h;
}

void DesktopWindow::Resize(int width, int height) { SDL_SetWindowSize(sdl_->window, width, height); }

void DesktopWindow::PumpEvents() {
    int windowW = 1, windowH = 1;
    SDL_GetWindowSize(sdl_->window, &windowW, &windowH);
    // SDL reports the mouse in window points while the engine works in drawable pixels; the floor
    // of 1 avoids dividing by zero.
    const float sx = static_cast<float>(DrawableWidth()) / static_cast<float>(std::max(windowW, 1));
    const float sy = static_cast<float>(DrawableHeight()) / static_cast<float>(std::max(windowH, 1));
    // Window points, y down, to screen pixels, y up.
    auto at = [&](int x, int y) {
        // The half moves the position to the middle of its point. With a 540 x 960 window over
        // 1080 x 1920 pixels, sx and sy are 2, so a click at (0, 0), the top left, becomes (1,
        // 1919).
        return engine::Vector2{(static_cast<float>(x) + 0.5f) * sx,
                               static_cast<float>(DrawableHeight()) - (static_cast<float>(y) + 0.5f) * sy};
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                onClose_();
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.button == SDL_BUTTON_LEFT) {
                    pointerDown_ = true;
                    engine::Input::PointerDown(at(e.button.x, e.button.y));
                }
                break;
            case SDL_MOUSEMOTION:
                // Motion counts only during a press, since a finger that is not touching sends
                // nothing.
                if (pointerDown_) engine::Input::PointerMove(at(e.motion.x, e.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                // A release passes only if its press was seen here, so each PointerUp follows a
                // PointerDown.
                if (e.button.button == SDL_BUTTON_LEFT && pointerDown_) {
                    pointerDown_ = false;
                    engine::Input::PointerUp(at(e.button.x, e.button.y));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Auto-repeat is dropped, so holding a key gives one KeyDown until its KeyUp.
                if (e.key.repeat) break;
                if (auto key = KeyOf(e.key.keysym.sym)) {
                    if (e.type == SDL_KEYDOWN) {
                        engine::Input::KeyDown(*key);
                    } else {
                        engine::Input::KeyUp(*key);
                    }
                }
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // SDL sends this event for sizes set by the program as well as by the
                        // user, so a call to Resize ends up here too.
                        engine::Screen::SetSize(DrawableWidth(), DrawableHeight());
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        engine::World::Instance().SetApplicationFocus(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        engine::World::Instance().SetApplicationFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        minimised_ = true;
                        engine::World::Instance().SetApplicationPaused(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                        // These events also come to a window that was not minimised, for example
                        // when it is maximised from its normal size; the flag lets the unpause
                        // follow only a pause.
                        if (minimised_) {
                            minimised_ = false;
                            engine::World::Instance().SetApplicationPaused(false);
                        }
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
}

void DesktopWindow::Render() {
    if (minimised_) return;
    renderer_->Render(DrawableWidth(), DrawableHeight());
}

void DesktopWindow::Finish() { glFinish(); }

void DesktopWindow::Present() {
    if (!minimised_) SDL_GL_SwapWindow(sdl_->window);
}

std::vector<unsigned char> DesktopWindow::ReadPixels(int& width, int& height) const {
    width = DrawableWidth();
    height = DrawableHeight();
    std::vector<unsigned char> bottomFirst(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    // Alignment 1 asks for rows without padding, which the size of the buffer above assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
    std::vector<unsigned char> topFirst(bottomFirst.size());
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < height; ++y) {
        // OpenGL hands over the bottom row first, so the rows are copied in reverse: with a height
        // of 3, output row 0 comes from row 2 and output row 2 from row 0.
        std::copy_n(bottomFirst.begin() + static_cast<long>(static_cast<size_t>(height - 1 - y) * row), row,
                    topFirst.begin() + static_cast<long>(static_cast<size_t>(y) * row));
    }
    return topFirst;
}

namespace {

// Highest byte first, as PNG stores its integers: 540 goes out as 00 00 02 1C.
void PutBigEndian(std::vector<unsigned char>& out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(value >> shift));
}

// The length field counts the data alone, while the checksum covers the type and the data, hence
// start is taken after the length and 4 is added to the size. The array parameter admits a
// four-letter literal, whose closing null is not written.
void PutChunk(std::vector<unsigned char>& out, const char (&type)[5], const unsigned char* data,
              size_t size) {
    PutBigEndian(out, static_cast<uint32_t>(size));
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size > 0) out.insert(out.end(), data, data + size);
    PutBigEndian(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(size + 4))));
}

}  // namespace

// Rows unfiltered, deflated at zlib's fastest level: a tablet's frame is written in a few tens of
// milliseconds and comes out smaller than a slow general-purpose encoder's at its fast setting.
bool WritePng(const std::string& path, const std::vector<unsigned char>& rgba, int width, int height) {
    std::error_code ec;
    const std::filesystem::path file(path);
    // A bare file name has no folder to make. An error here is not reported on its own, as opening
    // the file below then fails and is.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    auto refuse = [&path] {
        engine::Log::Error("Screenshot: cannot write \"" + path + "\"");
        return false;
    };
    // The copies below trust this size: a 2 x 2 picture must bring exactly 16 bytes.
    if (width <= 0 || height <= 0 ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return refuse();
    const size_t row = static_cast<size_t>(width) * 4;
    // Each row carries one filter byte in front of its pixels, so a 540-pixel row takes 2161 bytes
    // rather than 2160.
    std::vector<unsigned char> rows((row + 1) * static_cast<size_t>(height));
    for (size_t y = 0; y < static_cast<size_t>(height); ++y) {
        rows[y * (row + 1)] = 0;  // filter: none
        std::copy_n(rgba.begin() + static_cast<long>(y * row), row,
                    rows.begin() + static_cast<long>(y * (row + 1) + 1));
    }
    // compressBound gives the worst case, so the buffer is large enough for data that does not
    // shrink. compress2 then overwrites packedSize with the real length, which the IDAT chunk
    // uses.
    uLongf packedSize = compressBound(static_cast<uLong>(rows.size()));
    std::vector<unsigned char> packed(packedSize);
    if (compress2(packed.data(), &packedSize, rows.data(), static_cast<uLong>(rows.size()), Z_BEST_SPEED) !=
        Z_OK)
        return refuse();
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<unsigned char> header;
    PutBigEndian(header, static_cast<uint32_t>(width));
    PutBigEndian(header, static_cast<uint32_t>(height));
    // 8 bits a channel, RGBA, deflate, filter method 0, no interlace.
    header.insert(header.end(), {8, 6, 0, 0, 0});
    // PNG requires IHDR first and IEND last, the latter with no data.
    PutChunk(png, "IHDR", header.data(), header.size());
    PutChunk(png, "IDAT", packed.data(), packedSize);
    PutChunk(png, "IEND", nullptr, 0);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    out.close();
    // Tested after close, which flushes, so that a failed open, a failed write and a full disk all
    // end here.
    if (!out) return refuse();
    return true;
}

}  // namespace desktop
