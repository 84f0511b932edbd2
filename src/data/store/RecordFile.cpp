#include "src/data/store/RecordFile.h"

#include <memory>
#include <utility>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/text/JsonText.h"

namespace game {

namespace {

// Enough for years of damaged files; beyond it the file is left in place rather than lost.
constexpr int kMaxAsideCopies = 100;

}  // namespace

std::optional<std::string> RecordFile::ReadText(std::string_view path) {
    return engine::FileStore::ReadText(path);
}

bool RecordFile::Exists(std::string_view path) { return engine::FileStore::Exists(path); }

bool RecordFile::Write(std::string_view path, std::string bytes, const char* what,
                       engine::FileStore::Done done) {
    auto text = std::make_shared<const std::string>(std::move(bytes));
    return WriteEncoded(
        path, [text]() -> std::optional<std::string> { return *text; }, what, std::move(done));
}

bool RecordFile::WriteEncoded(std::string_view path, engine::FileStore::Bytes encode, const char* what,
                              engine::FileStore::Done done) {
    if (!done) {
        done = [where = std::string(path), what](bool written) {
            if (!written) LogWriteFailure(where, what);
        };
    }
    if (engine::FileStore::WriteAtomicLater(path, std::move(encode), std::move(done))) return true;
    LogWriteFailure(path, what);
    return false;
}

bool RecordFile::WriteJson(std::string_view path, const nlohmann::json& doc, const char* what) {
    return Write(path, engine::JsonText::Dump(doc, std::string("the ") + what), what);
}

bool RecordFile::WriteJson(std::string_view path, const nlohmann::ordered_json& doc, const char* what) {
    return Write(path, engine::JsonText::Dump(doc, std::string("the ") + what), what);
}

void RecordFile::LogWriteFailure(std::string_view path, const char* what) {
    engine::Log::Error(std::string("Write to ") + engine::FileStore::FullPath(path) +
                       " Error! ErrorLog: the " + what +
                       " could not be written; the previous file is unchanged and the record in memory keeps "
                       "the new values");
}

RecordFile::State RecordFile::Damage(std::string_view path, const char* what, const std::string& why) {
    const std::string base(path);
    std::optional<std::string> bytes = engine::FileStore::ReadText(base);
    std::string aside;
    for (int n = 1; n <= kMaxAsideCopies && aside.empty(); ++n) {
        std::string name = base + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        if (!engine::FileStore::Exists(name)) aside = std::move(name);
    }
    const bool kept = bytes && !aside.empty() && engine::FileStore::WriteAtomic(aside, *bytes);
    // A delete whose folder sync failed has still removed the file (the store logged the sync).
    if (kept && (engine::FileStore::Delete(base) || !engine::FileStore::Exists(base))) {
        engine::Log::Error(std::string("The ") + what + " " + engine::FileStore::FullPath(base) +
                           " is damaged (" + why + "); it was kept as " + engine::FileStore::FullPath(aside) +
                           " and an empty record is used until the next write");
    } else {
        engine::Log::Error(std::string("The ") + what + " " + engine::FileStore::FullPath(base) +
                           " is damaged (" + why +
                           ") and could not be moved aside; it stays in place and an empty record is used. "
                           "Copy it away before the record is next written");
    }
    return State::Damaged;
}

}  // namespace game
