#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace engine {

// An asynchronous read of one whole file, taken the way a page is fetched: the bytes are read on the reader
// thread and `done` runs on the main thread in a later frame, never inside Read. Meant for the app's
// packaged read-only assets (Application::PackagedAssetsPath()), which the game reads and never writes.
// Reads are served one at a time, in the order asked. World::Reset drops the completions of every read
// started before it. Main thread; the reader thread only reads files and posts to the main-thread queue.
class FileRequest {
public:
    struct Result {
        bool ok = false;
        std::string text;   // the file's bytes, untranslated
        std::string error;  // why not, when !ok
    };
    using Done = std::function<void(const Result&)>;

    static void Read(std::string path, Done done);
    // Reads asked for whose completion has neither run nor been dropped.
    static size_t Pending();
    static void Reset();
};

}  // namespace engine
