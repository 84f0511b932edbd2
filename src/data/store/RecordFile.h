#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/FileStore.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// Reading and writing the small local record files in the data folder. Every write replaces the file whole
// (temporary file, flush, rename) and is made by the file store's writer thread in the order asked, so a
// frame never waits for the disk and a crash leaves the old or the new record; reads see a queued write at
// once. A file that exists but does not read or map is moved aside to a ".damaged" name and kept, never
// overwritten by an empty record: a damaged purchase journal still holds paid orders that support can
// recover. Main thread.
class RecordFile {
public:
    enum class State { Missing, Read, Damaged };

    // Text of a plain-text file; nullopt when missing or unreadable.
    static std::optional<std::string> ReadText(std::string_view path);

    // Maps the file into `out` (the plain record mapping). Missing leaves `out` as it is; Damaged leaves it
    // as it is after moving the file aside, with an error line naming `what` and the kept copy.
    template <class R>
    static State Read(std::string_view path, const char* what, R& out) {
        std::optional<std::string> text = ReadText(path);
        if (!text) return Exists(path) ? Damage(path, what, "the file cannot be read") : State::Missing;
        std::string error;
        std::optional<R> record = JsonMapper::ReadObject<R>(*text, JsonMapper::Mode::Plain, error);
        if (!record) return Damage(path, what, error);
        out = std::move(*record);
        return State::Read;
    }

    // Queues the atomic write of the bytes. Answers false, with the error line below, only when the path is
    // refused. The outcome reaches `done` on the main thread a frame later; without `done` a failure on the
    // disk logs the error line naming `what` and the path.
    static bool Write(std::string_view path, std::string bytes, const char* what,
                      engine::FileStore::Done done = {});
    // The same, with the bytes made by `encode` on the writer thread, for an encoding that would cost the
    // frame (compression): `encode` owns a snapshot of what it encodes and may run on any thread. Its nullopt
    // (the failure logged by it) is a failed write as above: the file keeps its previous content and the
    // next write tries again.
    static bool WriteEncoded(std::string_view path, engine::FileStore::Bytes encode, const char* what,
                             engine::FileStore::Done done = {});
    // The JSON text of `doc` written as above; text that is not valid UTF-8 is repaired, never thrown on.
    static bool WriteJson(std::string_view path, const nlohmann::json& doc, const char* what);
    static bool WriteJson(std::string_view path, const nlohmann::ordered_json& doc, const char* what);
    // The error line of a record write that failed: the file keeps its previous content.
    static void LogWriteFailure(std::string_view path, const char* what);

    // Moves a file that will not read to "<path>.damaged" (".damaged2", ... when taken), logs why and where
    // it went, and answers Damaged. The file stays in place when it cannot be copied aside.
    static State Damage(std::string_view path, const char* what, const std::string& why);

    static bool Exists(std::string_view path);
};

}  // namespace game
