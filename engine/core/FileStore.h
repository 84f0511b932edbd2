#pragma once

#include <cstddef>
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
//
// One writer thread makes every change to the folder, in the order the changes were asked for. A queued
// write (WriteAtomicLater) costs the caller no disk wait; every other change waits for the queue and then
// for its own step, so nothing overtakes what was asked before it. Reads see queued writes at once. Flush
// waits for the queue (the frame loop flushes on pause and quit), and the writer finishes its queue when the
// program ends. A log sink must not call FileStore: the writer thread logs.
class FileStore {
public:
    // The outcome of a queued write, on the main thread.
    using Done = std::function<void(bool written)>;

    // Absolute path for a relative one; empty when refused.
    static std::string FullPath(std::string_view relative);

    static bool Exists(std::string_view relative);

    // nullopt when missing, unreadable or refused. Only failures other than "missing" are logged.
    static std::optional<std::string> ReadText(std::string_view relative);

    // Plain truncate-and-write: a crash mid-write can leave a short file. Use WriteAtomic for saves.
    static bool WriteText(std::string_view relative, std::string_view data);

    // Writes "<target>.partial" beside the target, fsyncs it, renames it over the target and fsyncs the
    // folder, and every folder it had to create into its parent: after a crash the target holds the old or
    // the new bytes, whole. Any failed step, a folder sync included, answers false with a warning saying
    // why. A leftover ".partial" from a crash is simply overwritten by the next call. Waits for the disk.
    static bool WriteAtomic(std::string_view relative, std::string_view data);

    // The same atomic write, made by the writer thread after everything asked before it; the caller does not
    // wait. Answers false only when the path is refused. `done` gets the outcome through the main-thread
    // queue. A newer write of the same file that arrives while this one is still the last in the queue
    // replaces its bytes (both `done`s get the one outcome): the disk only ever holds a state the sequence
    // of requests passed through.
    static bool WriteAtomicLater(std::string_view relative, std::string data, Done done = {});
    // The same, with the bytes made by `bytes` on the writer thread, for a text whose encoding would cost
    // the frame: `bytes` must own a snapshot of what it encodes. A read of the file while the write is
    // queued calls it on the reading thread. nullopt from it (an encoding that failed, logged by it) fails
    // that write without touching the file: the disk keeps what the writes before it left (one it replaced
    // in the queue included), `done` hears false and Flush answers false; the next write tries afresh. A
    // read meanwhile waits for the queue and reads the disk.
    using Bytes = std::function<std::optional<std::string>()>;
    static bool WriteAtomicLater(std::string_view relative, Bytes bytes, Done done = {});

    // Removes a file or an empty folder and fsyncs the folder that held it; false when missing or refused,
    // or when the folder sync failed (logged: the entry is gone, but maybe not after a power cut).
    static bool Delete(std::string_view relative);

    // Sorted entry names directly inside relDir ("" or "/" is the root); folders end with "/". Waits for the
    // queue first.
    static std::vector<std::string> List(std::string_view relDir = "");

    // Waits until everything asked so far has reached the disk or failed. True when no queued write failed
    // since the previous Flush.
    static bool Flush();

    // Test faults. Each is asked where the change is made (the writer thread, or the caller with inline
    // writes); setting one waits for the queue first.
    //
    // The hook is asked at "temp-written" (data written, not yet synced) and "before-rename" (synced and
    // closed). Returning true stops that write there as if the process died: it fails and leaves the
    // temporary file. An empty function removes the hook.
    static void SetCrashPointForTests(std::function<bool(std::string_view step)> crashAt);
    // The writer dies once this many more bytes of file data have been written: the write under way stops
    // mid-file and every later change fails without touching the disk, until the limit is lifted (nullopt).
    static void SetByteLimitForTests(std::optional<size_t> bytes);
    // Asked before a folder is opened ("open") and synced ("fsync") to make a change durable; a nonzero
    // errno makes that call fail with it, as a folder that refuses would. An empty function removes it.
    static void SetFolderRefusalForTests(
        std::function<int(const std::string& folder, std::string_view call)> refuse);
    // Every change, queued writes included, is made on the calling thread before the call returns, as a
    // store without a writer thread would: the baseline that benchmarks compare the writer thread against.
    static void SetInlineWritesForTests(bool inlineWrites);
    // Waits for the queue, lifts every test fault and forgets earlier failures.
    static void ResetForTests();
};

}  // namespace engine
