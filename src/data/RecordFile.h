#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "src/data/JsonMapper.h"

namespace game {

// Reading and writing the small local record files in the data folder. Every write replaces the file whole
// (temporary file, flush, rename), so a crash leaves the old or the new record. A file that exists but does
// not read or map is moved aside to a ".damaged" name and kept, never overwritten by an empty record: a
// damaged purchase journal still holds paid orders that support can recover. Main thread.
class RecordFile {
public:
    enum class State { Missing, Read, Damaged };

    // Writes the bytes to the data-folder path whole or not at all; false on failure.
    using Writer = std::function<bool(std::string_view path, std::string_view bytes)>;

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

    // Atomic write through the installed writer; a failure logs `what` and the path and answers false.
    static bool Write(std::string_view path, std::string_view bytes, const char* what);

    // Moves a file that will not read to "<path>.damaged" (".damaged2", ... when taken), logs why and where
    // it went, and answers Damaged. The file stays in place when it cannot be copied aside.
    static State Damage(std::string_view path, const char* what, const std::string& why);

    static bool Exists(std::string_view path);

    // Tests put a fault-injecting writer here; an empty function restores the atomic file-store write.
    static void SetWriterForTests(Writer writer);
};

}  // namespace game
