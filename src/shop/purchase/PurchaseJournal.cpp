/*
 * Keeps paid purchases on record until they are settled, in a live list on UserData and in a JSON
 * file that mirrors it. Adding and erasing follow the same path: LiveEntries copies the list,
 * reading the file first if needed, the copy is changed, Store puts it back and Rewrite serializes
 * the whole list. Memory therefore changes before the disk does, and a failed write is not rolled
 * back. MakeRecord builds an entry from the shared purchase cache and the seller's grant.
 */
#include "src/shop/purchase/PurchaseJournal.h"

#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "engine/core/FileStore.h"
#include "engine/core/Log.h"
#include "engine/text/JsonText.h"
#include "src/data/player/UserData.h"
#include "src/data/store/RecordFile.h"
#include "src/data/tables/GameData.h"
#include "src/platform/store/PurchaseDataCache.h"

namespace game {

namespace {

constexpr const char* kWhat = "purchase journal";

std::optional<std::string> JournalPath() { return UserData::GetInstance().RecordPath("purchase_", ".txt"); }

// A journal still on disk that nobody read yet (no login reply so far) is taken in before it is changed,
// so a rewrite never drops what it holds.
std::vector<PurchaseRecord> LiveEntries() {
    // An unset list means nobody has read the file; a set but empty one means there is nothing
    // left, so the file is not read again. The caller gets a copy, and changes to it count only
    // once passed to Store.
    UserData& user = UserData::GetInstance();
    if (!user.purchaseRecordList) {
        std::optional<std::string> path = JournalPath();
        if (path && RecordFile::Exists(*path)) user.ReadPurchaseRecord();
    }
    if (user.purchaseRecordList && user.purchaseRecordList->list) return *user.purchaseRecordList->list;
    return {};
}

void Store(std::vector<PurchaseRecord> entries) {
    PurchaseRecordList journal;
    journal.list = std::move(entries);
    UserData::GetInstance().purchaseRecordList = std::move(journal);
}

}  // namespace

PurchaseRecord PurchaseJournal::MakeRecord(const Grant& grant) {
    PurchaseRecord entry;
    entry.user_id = UserData::GetInstance().user_id;
    entry.channel = static_cast<int>(GameData::GetInstance().GetChannel());
    // The cache holds one purchase at a time, so the record must be built before another sale or a
    // restore overwrites these fields.
    entry.identifier = PurchaseDataCache::curPayIdentifier;
    entry.signature = PurchaseDataCache::curPaySignature;
    entry.oder = PurchaseDataCache::curPayOder;
    entry.json = PurchaseDataCache::curPayJson;
    entry.item_id = grant.item_id;
    entry.purchase_id = grant.purchase_id;
    entry.cashNum = grant.cashNum;
    entry.coinNum = grant.coinNum;
    return entry;
}

void PurchaseJournal::WriteRecord(const PurchaseRecord& entry, Written written) {
    const std::optional<std::string> path = JournalPath();
    // Resolved once and captured below, so the closing log line names the same file as the opening
    // one even if the player has changed by then.
    const std::string shown = path ? engine::FileStore::FullPath(*path) : std::string();
    engine::Log::Info("支付记录开始：" + shown);
    std::vector<PurchaseRecord> entries = LiveEntries();
    entries.push_back(entry);
    engine::Log::Info("支付记录：" + std::to_string(entries.size()) + " " + entry.identifier);
    Store(std::move(entries));
    Rewrite([shown, written = std::move(written)](bool done) {
        engine::Log::Info("支付记录结束：" + shown);
        if (written) written(done);
    });
}

bool PurchaseJournal::EraseRecord(const PurchaseRecord& entry) {
    std::vector<PurchaseRecord> entries = LiveEntries();
    const size_t before = entries.size();
    engine::Log::Info("擦除支付记录：" + std::to_string(before));
    // An order id decides alone when there is one. Without it the whole record must be equal,
    // since two entries with empty ids would otherwise match each other.
    auto same = [&entry](const PurchaseRecord& held) {
        return entry.oder.empty() ? held == entry : held.oder == entry.oder;
    };
    auto found = std::find_if(entries.rbegin(), entries.rend(), same);
    if (found == entries.rend()) {
        engine::Log::Warning("The purchase journal holds no entry of the settled purchase of " +
                             entry.identifier + "; nothing erased");
        engine::Log::Info("擦除支付记录：" + std::to_string(before));
        return false;
    }
    // A reverse iterator's base lies one past its element: for a match at index 1, found.base() is
    // index 2 and std::next(found).base() is index 1, the entry to erase.
    entries.erase(std::next(found).base());
    engine::Log::Info("擦除支付记录：" + std::to_string(entries.size()));
    Store(std::move(entries));
    Rewrite({});
    // True says the entry left the live list; the outcome of the file write is not waited for.
    return true;
}

void PurchaseJournal::Rewrite(Written written) {
    const std::optional<std::string> path = JournalPath();
    if (!path) {
        engine::Log::Error(
            "The purchase journal cannot be written without a player id fit for a file name; "
            "its entries stay in memory only");
        if (written) written(false);
        return;
    }
    auto kept = [] {
        engine::Log::Error("The purchase journal entries not written are written with its next change");
    };
    // The callback holds its own copy of `written`, because the refusal branch at the end still
    // needs the original.
    auto done = [where = *path, written, kept](bool ok) {
        if (!ok) {
            RecordFile::LogWriteFailure(where, kWhat);
            kept();
        }
        if (written) written(ok);
    };
    // Dereferencing the list relies on Store having run first, as it has in both callers.
    const std::string text = ToJson(*UserData::GetInstance().purchaseRecordList);
    if (RecordFile::Write(*path, text, kWhat, std::move(done))) return;
    kept();  // the refused path is logged by RecordFile
    if (written) written(false);
}

std::string PurchaseJournal::ToJson(const PurchaseRecordList& journal) {
    // Starts as an explicit array, so a journal without entries gives "list":[] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (journal.list) {
        for (const PurchaseRecord& e : *journal.list) {
            nlohmann::ordered_json row;
            row["user_id"] = e.user_id;
            row["channel"] = e.channel;
            row["identifier"] = e.identifier;
            row["signature"] = e.signature;
            row["oder"] = e.oder;
            row["json"] = e.json;
            row["item_id"] = e.item_id;
            row["purchase_id"] = e.purchase_id;
            row["cashNum"] = e.cashNum;
            row["coinNum"] = e.coinNum;
            row["local_oder"] = e.local_oder;
            list.push_back(std::move(row));
        }
    }
    nlohmann::ordered_json doc;
    doc["list"] = std::move(list);
    return engine::JsonText::Dump(doc, std::string("the ") + kWhat);
}

}  // namespace game
