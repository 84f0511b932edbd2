#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The app's persistent data folder (Application::PersistentDataPath()). Main thread.
//
// Paths are relative to that folder; one leading "/" is allowed and means the folder root ("/ownData.txt").
// Empty paths, ".." components, NUL bytes and paths still absolute after dropping that "/" are refused with a
// logged warning. Missing subfolders are created by writes. Contents are raw bytes, never translated.
class FileStore {
public:
    // Absolute path for a relative one; empty when refused.
    static std::string FullPath(std::string_view relative);

    static bool Exists(std::string_view relative);

    // nullopt when missing, unreadable or refused. Only failures other than "missing" are logged.
    static std::optional<std::string> ReadText(std::string_view relative);

    // Plain truncate-and-write: a crash mid-write can leave a short file. Use WriteAtomic for saves.
    static bool WriteText(std::string_view relative, std::string_view data);

    // Writes "<target>.partial" beside the target, fsyncs it, renames it over the target and fsyncs the
    // folder: after a crash the target holds the old or the new bytes, whole. A leftover ".partial" from a
    // crash is simply overwritten by the next call.
    static bool WriteAtomic(std::string_view relative, std::string_view data);

    // Removes a file or an empty folder; false when missing or refused.
    static bool Delete(std::string_view relative);

    // Sorted entry names directly inside relDir ("" or "/" is the root); folders end with "/".
    static std::vector<std::string> List(std::string_view relDir = "");

    // The hook is asked at "temp-written" (data written, not yet synced) and "before-rename" (synced and
    // closed). Returning true stops the write there as if the process died: WriteAtomic returns false and
    // leaves the temporary file. An empty function removes the hook.
    static void SetCrashPointForTests(std::function<bool(std::string_view step)> crashAt);
};

}  // namespace engine
