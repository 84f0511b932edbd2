/*
 * Writes record files and sets damaged ones aside. Write goes through the writer held by
 * InstalledWriter, or through the file store when none is installed; Damage always uses the file
 * store directly, so an installed writer does not see those copies.
 */
#include "src/data/RecordFile.h"

#include <utility>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "src/shell/GameSingletons.h"

namespace game {

namespace {

// Enough for years of damaged files; beyond it the file is left in place rather than lost.
constexpr int kMaxAsideCopies = 100;

RecordFile::Writer& InstalledWriter() {
    static RecordFile::Writer writer;
    static const bool registered = [] {
        // The handler calls InstalledWriter again, which works only because it runs after
        // registration: re-entering the function while its static is still being initialised is
        // undefined behaviour.
        GameSingletons::OnReset([] { InstalledWriter() = nullptr; });
        return true;
    }();
    (void)registered;
    return writer;
}

}  // namespace

std::optional<std::string> RecordFile::ReadText(std::string_view path) {
    return engine::FileStore::ReadText(path);
}

bool RecordFile::Exists(std::string_view path) { return engine::FileStore::Exists(path); }

bool RecordFile::Write(std::string_view path, std::string_view bytes, const char* what) {
    const RecordFile::Writer& writer = InstalledWriter();
    const bool ok = writer ? writer(path, bytes) : engine::FileStore::WriteAtomic(path, bytes);
    if (!ok) {
        engine::Log::Error(std::string("Write to ") + engine::FileStore::FullPath(path) +
                           " Error! ErrorLog: the " + what +
                           " could not be written; the previous file is unchanged and the record in memory "
                           "keeps the new values");
    }
    return ok;
}

RecordFile::State RecordFile::Damage(std::string_view path, const char* what, const std::string& why) {
    const std::string base(path);
    std::optional<std::string> bytes = engine::FileStore::ReadText(base);
    std::string aside;
    // Looks for the first free name: ".damaged", then ".damaged2", up to ".damaged100". If all are
    // taken, aside stays empty and the file is left where it is.
    for (int n = 1; n <= kMaxAsideCopies && aside.empty(); ++n) {
        std::string name = base + ".damaged" + (n == 1 ? std::string() : std::to_string(n));
        if (!engine::FileStore::Exists(name)) aside = std::move(name);
    }
    // The order matters: the original is deleted only once its copy has been written, so a failure
    // at either step still leaves the bytes under one name.
    if (bytes && !aside.empty() && engine::FileStore::WriteAtomic(aside, *bytes) &&
        engine::FileStore::Delete(base)) {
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

void RecordFile::SetWriterForTests(Writer writer) { InstalledWriter() = std::move(writer); }

}  // namespace game
