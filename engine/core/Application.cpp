/*
 * Keeps the process-wide settings in one static state behind one mutex, with the quit flag apart
 * from it in an atomic. Getters copy the value out under the lock, so a caller's string stays
 * valid when another thread sets a new one. Setters that check their input do so before locking,
 * and a refused value leaves the old one in place. The data folder is chosen and created lazily,
 * when its path is read.
 */
#include "engine/core/Application.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kDefaultFrameRate = 60;
constexpr int kMaxFrameRate = 1000;
constexpr const char* kDefaultPackagedPath = GAME_RESOURCE_DIR "/packaged";

struct AppState {
    std::mutex mutex;
    RuntimePlatform platform = RuntimePlatform::Other;
    std::string language = "English";
    std::string version = "1.0.0";
    std::string dataPath;  // empty: default not resolved yet
    bool dataPathEnsured = false;
    std::string packagedPath = kDefaultPackagedPath;
    int frameRate = kDefaultFrameRate;
};

// Built on first use, so code that runs during another file's static initialization can already
// call in; the language makes that first construction thread-safe.
AppState& State() {
    static AppState state;
    return state;
}

// Kept outside AppState because a signal handler must not take the mutex: if the interrupted
// thread held it, the handler would wait on its own thread for ever.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free, "Application::Quit is called from signal handlers");

// Takes the first usable base folder; a variable that is unset, empty or relative is passed over.
// With XDG_DATA_HOME unset and HOME=/home/u the result is /home/u/.local/share/archery.
std::filesystem::path DefaultDataPath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG says a relative value must be ignored.
    if (xdg != nullptr && *xdg != '\0' && std::filesystem::path(xdg).is_absolute()) {
        return std::filesystem::path(xdg) / "archery";
    }
    const char* home = std::getenv("HOME");
    if (home != nullptr && *home != '\0' && std::filesystem::path(home).is_absolute()) {
        return std::filesystem::path(home) / ".local" / "share" / "archery";
    }
    // The error_code overload reports a failed lookup here instead of throwing out of a getter.
    std::error_code ec;
    std::filesystem::path tmp = std::filesystem::temp_directory_path(ec);
    if (ec) tmp = "/tmp";
    Log::Warning("Application: neither XDG_DATA_HOME nor HOME is usable; data folder falls back to " +
                 (tmp / "archery").string());
    return tmp / "archery";
}

}  // namespace

RuntimePlatform Application::Platform() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.platform;
}

void Application::SetPlatform(RuntimePlatform platform) {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.platform = platform;
}

// Platform() takes the lock itself and the mutex is not recursive, so this must not be called with
// the lock held.
bool Application::IsMobilePlatform() {
    RuntimePlatform p = Platform();
    return p == RuntimePlatform::Android || p == RuntimePlatform::IPhone;
}

std::string Application::SystemLanguage() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.language;
}

void Application::SetSystemLanguage(std::string_view language) {
    if (language.empty()) {
        Log::Warning("Application: empty system language refused");
        return;
    }
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.language = std::string(language);
}

std::string Application::Version() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.version;
}

void Application::SetVersion(std::string_view version) {
    if (version.empty()) {
        Log::Warning("Application: empty version refused");
        return;
    }
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.version = std::string(version);
}

std::string Application::PersistentDataPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.dataPath.empty()) s.dataPath = DefaultDataPath().string();
    if (!s.dataPathEnsured) {
        // Only once per chosen path: a folder removed later is recreated by the writes that need it.
        s.dataPathEnsured = true;
        std::error_code ec;
        std::filesystem::create_directories(s.dataPath, ec);
        // A failure is only logged and the path is returned all the same. The flag is already set,
        // so later reads neither try again nor repeat the warning.
        if (ec) Log::Warning("Application: cannot create data folder " + s.dataPath + ": " + ec.message());
    }
    return s.dataPath;
}

bool Application::SetPersistentDataPath(std::string_view path) {
    std::error_code ec;
    // Resolved now, so a later change of working folder does not move the data. The normalizing
    // works on the text alone: /a/b/../c becomes /a/c without a look at the disk or at symbolic
    // links.
    const std::filesystem::path resolved =
        path.empty() ? std::filesystem::path() : std::filesystem::absolute(path, ec).lexically_normal();
    if (resolved.empty() || ec) {
        Log::Warning("Application: data folder refused '" + std::string(path) + "'" +
                     (ec ? ": " + ec.message() : std::string()));
        return false;
    }
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.dataPath = resolved.string();
    // Makes the next read create the new folder, even when the previous one had already been
    // created.
    s.dataPathEnsured = false;
    return true;
}

std::string Application::PackagedAssetsPath() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.packagedPath;
}

void Application::SetPackagedAssetsPath(std::string_view path) {
    if (path.empty() || !std::filesystem::path(path).is_absolute()) {
        Log::Warning("Application: packaged assets folder must be an absolute path; refused '" +
                     std::string(path) + "'");
        return;
    }
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.packagedPath = std::string(path);
}

// The flag stays set until ClearQuit or ResetForTests, so a frame loop started again before that
// runs no frame.
void Application::Quit() { quitRequested.store(true); }

bool Application::QuitRequested() { return quitRequested.load(); }

void Application::ClearQuit() { quitRequested.store(false); }

int Application::TargetFrameRate() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    return s.frameRate;
}

void Application::SetTargetFrameRate(int framesPerSecond) {
    // Mapped before the range check, which would refuse -1. Of the other values, 1 and 1000 pass
    // while 0 and 1001 keep the previous rate.
    if (framesPerSecond == -1) framesPerSecond = kDefaultFrameRate;
    if (framesPerSecond < 1 || framesPerSecond > kMaxFrameRate) {
        Log::Warning("Application: target frame rate " + std::to_string(framesPerSecond) + " refused");
        return;
    }
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.frameRate = framesPerSecond;
}

// Assigns field by field, so a field added to AppState needs a line here too, and the literals
// must match the initializers there.
void Application::ResetForTests() {
    AppState& s = State();
    std::lock_guard lock(s.mutex);
    s.platform = RuntimePlatform::Other;
    s.language = "English";
    s.version = "1.0.0";
    s.dataPath.clear();
    s.dataPathEnsured = false;
    s.packagedPath = kDefaultPackagedPath;
    quitRequested.store(false);
    s.frameRate = kDefaultFrameRate;
}

}  // namespace engine
