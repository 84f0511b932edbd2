#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform { Android, IPhone, Other };

// Process-wide facts about the running app, set by the platform layer at startup or by tests.
// Every accessor takes an internal lock (the quit flag is atomic), so reads from other threads are safe.
class Application {
public:
    static RuntimePlatform Platform();
    static void SetPlatform(RuntimePlatform platform);
    static bool IsMobilePlatform();

    // English name of the device language, e.g. "English", "Chinese", "ChineseSimplified".
    static std::string SystemLanguage();
    static void SetSystemLanguage(std::string_view language);  // empty is refused

    static std::string Version();
    static void SetVersion(std::string_view version);  // empty is refused

    // Absolute folder for the app's own files. Default: $XDG_DATA_HOME/archery, else
    // $HOME/.local/share/archery. The folder is created the first time the path is read after it is chosen.
    static std::string PersistentDataPath();
    // A relative path is taken against the working folder; an empty one is refused (false), and the caller
    // must not go on with the default folder, which may be another player's.
    static bool SetPersistentDataPath(std::string_view path);

    // Absolute folder of the files shipped with the app, read-only (FileRequest reads them). Default: the
    // project's resources/packaged.
    static std::string PackagedAssetsPath();
    static void SetPackagedAssetsPath(std::string_view path);  // must be absolute; otherwise refused

    // The one way to stop the program: the frame loop polls QuitRequested() and leaves after the current
    // frame. Lock-free, so a signal handler may call Quit.
    static void Quit();
    static bool QuitRequested();
    static void ClearQuit();

    // Frames per second the loop aims for. -1 means the platform default (60); other values below 1 or
    // above 1000 are refused.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);

    // Restores every default, including the default data and packaged folders (the data folder is not
    // created until read).
    static void ResetForTests();
};

}  // namespace engine
