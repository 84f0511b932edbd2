#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

// The game's typed key-value settings, kept in memory and saved whole to "settings.json" in the data folder
// (FileStore's atomic write). Main thread. Each key holds one int, float or string; reading it as another
// type, or reading a missing key, answers the caller's default. Keys and strings must be valid UTF-8 and
// floats finite; anything else is refused with a warning and the stored value is kept.
class Settings {
public:
    static constexpr const char* kFileName = "settings.json";
    // Where a damaged settings file is kept when the next Save replaces it.
    static constexpr const char* kDamagedFileName = "settings.json.damaged";

    // Loads from the data folder on first use.
    static Settings& Instance();

    void SetInt(std::string_view key, int value);
    int GetInt(std::string_view key, int def = 0) const;
    void SetFloat(std::string_view key, float value);
    float GetFloat(std::string_view key, float def = 0) const;
    void SetString(std::string_view key, std::string_view value);
    std::string GetString(std::string_view key, std::string def = "") const;

    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();

    // Atomic whole-file write, made now: the caller waits for the disk (two fsyncs, after any queued
    // write). For moments that must not lose a change, such as the app going to the background. On failure
    // the store stays dirty and the old file stays whole.
    bool Save();
    // Replaces memory with the file. Missing file: empty, true. Damaged or unreadable file: warning, empty,
    // false; the file is left untouched until the next Save.
    bool Load();

    // True when memory differs from what was last loaded, saved or queued for saving.
    bool IsDirty() const;
    // Called by the frame loop once per frame. When dirty, queues the whole-file atomic write of the current
    // values on the file store's writer thread and returns true at once; the frame does not wait for the
    // disk. A save that fails makes the store dirty again, and it then waits a growing number of calls
    // before trying again, so a full disk does not fill the log every frame.
    bool SaveIfDirty();
    // Queues unsaved changes at once (no retry wait) and waits until every write queued so far, settings
    // and records alike, is on disk. True when all of them were written. Pause and quit call it.
    bool Flush();

    // Forgets memory and reloads from the current data folder.
    void ResetForTests();

    using Value = std::variant<int, float, std::string>;
    using Values = std::map<std::string, Value, std::less<>>;
    // The file's text for `values`; never fails (bytes the JSON writer refuses are replaced). Any thread.
    static std::string Encode(const Values& values);
    // The values of a file's text, each bad entry skipped with a warning; nullopt with the reason in `error`
    // when the text as a whole is damaged. No I/O: Load and the fuzz target share it.
    static std::optional<Values> Decode(std::string_view text, std::string& error);

private:
    Settings();
    void Put(std::string_view key, Value value);
    void QueueSave();
    void Saved(bool written);  // main thread, a frame after QueueSave

    Values values_;
    bool dirty_ = false;
    std::optional<std::string> damagedText_;
    int retryDelay_ = 0;  // calls to wait after the latest failed save; 0 after a success
    int callsUntilRetry_ = 0;
    int loads_ = 0;  // a queued save's outcome is dropped when memory was reloaded since
};

}  // namespace engine
