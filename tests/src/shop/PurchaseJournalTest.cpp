/*
 * Checks the journal that keeps paid purchases until they are settled, both in memory and in the
 * player's file. Paid builds an entry from the current payment, WriteRecord and EraseRecord change
 * the journal, Flush reports whether the file was written, and Step lets the outcome arrive on the
 * main thread. Held looks at memory, while ReadBack resets the singletons and loads from disk, so
 * comparing the two shows what would survive a restart. The later tests make writes fail at chosen
 * points and check that no entry is lost.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/FileStore.h"
#include "src/data/player/UserData.h"
#include "src/data/tables/GameData.h"
#include "src/platform/store/PurchaseDataCache.h"
#include "src/shell/scenes/GameSingletons.h"
#include "src/shop/purchase/PurchaseJournal.h"
#include "tests/support/GameTest.h"

namespace game {
namespace {

// The name contains the user_id set in SetUp, so the two have to change together.
constexpr const char* kFile = "/purchase_p7.txt";

// What the bridge stored for one store payment.
struct Payment {
    const char* sku;
    const char* order;
    // The store's JSON as raw text; it has the order id inside it as well.
    const char* receipt;
    const char* signature;
};

class PurchaseJournalTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameData::GetInstance().projectConfig.Channel = AppChannel::GooglePlay;
        user().user_id = "p7";
    }
    static UserData& user() { return UserData::GetInstance(); }
    // MakeRecord takes the payment half of the entry from these static fields, so they must be set
    // before the call. The grant supplies the rest in the order item id, offer id, cash, coins:
    // {205, "hot-77", 300, 5000}.
    static PurchaseRecord Paid(const Payment& p, PurchaseJournal::Grant grant) {
        PurchaseDataCache::curPayIdentifier = p.sku;
        PurchaseDataCache::curPayOder = p.order;
        PurchaseDataCache::curPayJson = p.receipt;
        PurchaseDataCache::curPaySignature = p.signature;
        return PurchaseJournal::MakeRecord(grant);
    }
    // Returns a copy, and an empty one when either the journal or its list is absent, so a test
    // cannot tell "not read" from "empty" here.
    static std::vector<PurchaseRecord> Held() {
        const auto& journal = user().purchaseRecordList;
        return journal && journal->list ? *journal->list : std::vector<PurchaseRecord>{};
    }
    // A freshly started game reading the file back.
    static std::vector<PurchaseRecord> ReadBack() {
        // The reset also drops the player id, which must be set again before reading because it
        // selects the file. Afterwards Held shows what came from disk.
        GameSingletons::ResetAll();
        user().user_id = "p7";
        user().ReadPurchaseRecord();
        return Held();
    }
    static std::vector<std::string> Orders(const std::vector<PurchaseRecord>& entries) {
        std::vector<std::string> orders;
        for (const PurchaseRecord& e : entries) orders.push_back(e.oder);
        return orders;
    }
};

const Payment kCashPayment{"cash.pack.3", "GPA.1001", R"({"orderId":"GPA.1001","purchaseToken":"tok-a"})",
                           "sig-a"};
const Payment kBowPayment{"bow.legendary", "GPA.1002", R"({"orderId":"GPA.1002","purchaseToken":"tok-b"})",
                          "sig-b"};
const Payment kOffer{"offer.hot.1", "GPA.1003", R"({"orderId":"GPA.1003","purchaseToken":"tok-c"})", "sig-c"};

TEST_F(PurchaseJournalTest, ThreeSellersEntriesRoundTripInOrderAsOneLineInTheRecordsMemberOrder) {
    const PurchaseRecord cash = Paid(kCashPayment, {0, "", 2 * 600, 0});  // a doubled first purchase of 600
    const PurchaseRecord bow = Paid(kBowPayment, {104, "", 0, 0});
    const PurchaseRecord offer = Paid(kOffer, {205, "hot-77", 300, 5000});
    // Written one by one, so each call after the first has to keep the entries already there.
    for (const PurchaseRecord& entry : {cash, bow, offer}) PurchaseJournal::WriteRecord(entry);
    ASSERT_TRUE(engine::FileStore::Flush());
    Step();

    const std::string text = engine::FileStore::ReadText(kFile).value_or("");
    EXPECT_EQ(text.find('\n'), std::string::npos) << "one line";
    // The ordered variant keeps members as they stand in the file; plain nlohmann::json would sort
    // them by name and hide a changed order.
    const nlohmann::ordered_json doc = nlohmann::ordered_json::parse(text);
    ASSERT_EQ(doc.size(), 1u);
    ASSERT_EQ(doc["list"].size(), 3u);
    const std::vector<std::string> members = {"user_id", "channel", "identifier", "signature",
                                              "oder",    "json",    "item_id",    "purchase_id",
                                              "cashNum", "coinNum", "local_oder"};
    for (const auto& row : doc["list"]) {
        std::vector<std::string> keys;
        for (const auto& [key, value] : row.items()) keys.push_back(key);
        EXPECT_EQ(keys, members);
        EXPECT_TRUE(row["item_id"].is_number() && row["channel"].is_number() && row["cashNum"].is_number());
        EXPECT_EQ(row["local_oder"], "");
    }
    EXPECT_EQ(doc["list"][0]["purchase_id"], "") << "an unset offer id is an empty text";
    EXPECT_EQ(doc["list"][0]["json"], kCashPayment.receipt) << "the receipt is kept as the store's text";

    // From here on the checks see reloaded data, so cashNum 1200 is the doubled 600 after a trip
    // through the file.
    EXPECT_EQ(ReadBack(), (std::vector<PurchaseRecord>{cash, bow, offer}));
    EXPECT_EQ(Held()[0].cashNum, 1200);
    EXPECT_EQ(Held()[2].purchase_id, "hot-77");
    EXPECT_EQ(Held()[2].coinNum, 5000);
    EXPECT_EQ(Held()[1].user_id, "p7");
}

TEST_F(PurchaseJournalTest, TheLogNamesPathCountsAndSkuButNoSecret) {
    const std::string path = engine::FileStore::FullPath(kFile);
    PurchaseJournal::WriteRecord(Paid(kCashPayment, {}));
    const PurchaseRecord bow = Paid(kBowPayment, {104, "", 0, 0});
    PurchaseJournal::WriteRecord(bow);
    ASSERT_TRUE(engine::FileStore::Flush());
    Step();
    EXPECT_EQ(log.Count("支付记录开始：" + path), 2u);
    // The number is the journal's length after the write: 1 for the first entry, 2 for the second.
    EXPECT_TRUE(log.Contains("支付记录：1 cash.pack.3"));
    EXPECT_TRUE(log.Contains("支付记录：2 bow.legendary"));
    EXPECT_EQ(log.Count("支付记录结束：" + path), 2u);

    ASSERT_TRUE(PurchaseJournal::EraseRecord(bow));
    // Erasing logs the length before and after, here 2 and then 1.
    EXPECT_TRUE(log.Contains("擦除支付记录：2"));
    EXPECT_TRUE(log.Contains("擦除支付记录：1"));
    // Goes through the lines of both writes and the erase. Since the receipt contains the order id
    // and the token's key, logging it whole would fail here too.
    for (const engine::LogLine& line : log.Lines()) {
        for (const Payment& p : {kCashPayment, kBowPayment}) {
            EXPECT_EQ(line.text.find(p.order), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find(p.signature), std::string::npos) << line.text;
            EXPECT_EQ(line.text.find("purchaseToken"), std::string::npos) << line.text;
        }
    }
}

TEST_F(PurchaseJournalTest, EraseTakesOnlyTheSettledPurchasesEntry) {
    const PurchaseRecord older = Paid(kCashPayment, {0, "", 600, 0});
    const PurchaseRecord mine = Paid(kBowPayment, {104, "", 0, 0});
    const PurchaseRecord later = Paid(kOffer, {205, "hot-77", 300, 5000});
    // This entry and its copy both have an empty order id and differ only in cash, 60 against 120,
    // so an erase that matched on the empty id could not tell them apart.
    PurchaseRecord noOrder = Paid({"cash.pack.1", "", "{}", ""}, {0, "", 60, 0});
    PurchaseRecord otherNoOrder = noOrder;
    otherNoOrder.cashNum = 120;
    // The entry to erase is second of five, with others on both sides to show that the remaining
    // order is kept.
    for (const PurchaseRecord& e : {older, mine, noOrder, otherNoOrder, later})
        PurchaseJournal::WriteRecord(e);

    EXPECT_TRUE(PurchaseJournal::EraseRecord(mine)) << "found by its order id, not by being last";
    EXPECT_EQ(Held(), (std::vector<PurchaseRecord>{older, noOrder, otherNoOrder, later}));
    EXPECT_TRUE(PurchaseJournal::EraseRecord(noOrder)) << "without an order id, the whole entry decides";
    EXPECT_EQ(Held(), (std::vector<PurchaseRecord>{older, otherNoOrder, later}));
    EXPECT_FALSE(PurchaseJournal::EraseRecord(mine)) << "an entry erased once is not there again";
    EXPECT_EQ(Held().size(), 3u);
    ASSERT_TRUE(engine::FileStore::Flush());
    // The erasures must have reached the file as well, otherwise a restart would bring settled
    // purchases back.
    EXPECT_EQ(ReadBack(), (std::vector<PurchaseRecord>{older, otherNoOrder, later}));
}

TEST_F(PurchaseJournalTest, AJournalNotReadYetIsTakenInBeforeItChanges) {
    const PurchaseRecord older = Paid(kCashPayment, {0, "", 600, 0});
    PurchaseJournal::WriteRecord(older);
    ASSERT_TRUE(engine::FileStore::Flush());
    // Simulates a restart in which a payment arrives before the journal was loaded. The file holds
    // GPA.1001 while memory holds nothing.
    GameSingletons::ResetAll();
    user().user_id = "p7";
    ASSERT_FALSE(user().purchaseRecordList) << "no login reply yet";
    const PurchaseRecord bow = Paid(kBowPayment, {104, "", 0, 0});
    // This write must load the file first; writing from the empty memory would replace GPA.1001
    // with GPA.1002 alone.
    PurchaseJournal::WriteRecord(bow);
    ASSERT_TRUE(engine::FileStore::Flush());
    EXPECT_EQ(Orders(ReadBack()), (std::vector<std::string>{"GPA.1001", "GPA.1002"}));
}

TEST_F(PurchaseJournalTest, AJournalThatCannotBeWrittenKeepsTheEntryAndWritesItWithTheNextChange) {
    const PurchaseRecord cash = Paid(kCashPayment, {0, "", 600, 0});
    const PurchaseRecord bow = Paid(kBowPayment, {104, "", 0, 0});
    // Stops the write just before the new file takes its final name, so on this first write no
    // journal file appears.
    engine::FileStore::SetCrashPointForTests([](std::string_view step) { return step == "before-rename"; });
    // Optional, so that "not called yet" differs from "called with false". EXPECT_FALSE(written)
    // tests the former and EXPECT_FALSE(*written) the latter.
    std::optional<bool> written;
    PurchaseJournal::WriteRecord(cash, [&written](bool ok) { written = ok; });
    EXPECT_FALSE(engine::FileStore::Flush());
    // Lifted before the second write, which has to succeed.
    engine::FileStore::SetCrashPointForTests({});
    EXPECT_FALSE(written) << "the outcome comes on the main thread";
    Step();
    ASSERT_TRUE(written);
    EXPECT_FALSE(*written);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "written with its next change"));
    EXPECT_EQ(Held(), (std::vector<PurchaseRecord>{cash}));
    EXPECT_FALSE(engine::FileStore::Exists(kFile));

    // Only the bow is passed in, yet the file must end up with both entries, because the failed
    // one is still held in memory. The callback replaces the false left by the first write.
    PurchaseJournal::WriteRecord(bow, [&written](bool ok) { written = ok; });
    ASSERT_TRUE(engine::FileStore::Flush());
    Step();
    EXPECT_TRUE(*written);
    EXPECT_EQ(ReadBack(), (std::vector<PurchaseRecord>{cash, bow}));
}

TEST_F(PurchaseJournalTest, APlayerIdUnfitForAFileNameKeepsTheJournalInMemoryAndSaysSoAtOnce) {
    // The separators would turn the file name into a path to another folder.
    user().user_id = "../p7";
    std::optional<bool> written;
    PurchaseJournal::WriteRecord(Paid(kCashPayment, {}), [&written](bool ok) { written = ok; });
    // No Flush or Step comes before this check: with no file to write, the callback runs inside
    // WriteRecord itself.
    ASSERT_TRUE(written);
    EXPECT_FALSE(*written);
    EXPECT_EQ(Held().size(), 1u);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "stay in memory only"));
}

TEST_F(PurchaseJournalTest, AKillAtAnyByteOfARewriteLeavesTheOldOrTheNewJournal) {
    const std::vector<PurchaseRecord> before = {Paid(kCashPayment, {0, "", 600, 0})};
    const PurchaseRecord bow = Paid(kBowPayment, {104, "", 0, 0});
    auto writeOld = [&] {
        // Starts from a present but empty list. Otherwise the entries read back in the previous
        // round would stay, and the old entry would be added a second time.
        user().purchaseRecordList = PurchaseRecordList{std::vector<PurchaseRecord>{}};
        PurchaseJournal::WriteRecord(before[0]);
        ASSERT_TRUE(engine::FileStore::Flush());
        Step();
    };
    writeOld();
    // One unrestricted rewrite, done only to measure the full size in bytes that the loop below
    // counts up to.
    PurchaseJournal::WriteRecord(bow);
    ASSERT_TRUE(engine::FileStore::Flush());
    const size_t size = engine::FileStore::ReadText(kFile).value_or("").size();
    ASSERT_GT(size, 0u);
    const std::vector<PurchaseRecord> after = {before[0], bow};
    // The upper bound is included: budgets from 0 to size - 1 cut the write short and must leave
    // the one-entry journal, and only budget == size lets the two-entry one through.
    for (size_t budget = 0; budget <= size; ++budget) {
        writeOld();
        engine::FileStore::SetByteLimitForTests(budget);
        PurchaseJournal::WriteRecord(bow);
        const bool written = engine::FileStore::Flush();
        // Removed at once, so that the next round's writeOld is not cut short as well.
        engine::FileStore::SetByteLimitForTests(std::nullopt);
        Step();
        EXPECT_EQ(written, budget == size) << budget;
        EXPECT_EQ(ReadBack(), budget == size ? after : before) << "killed after " << budget << " bytes";
        EXPECT_FALSE(engine::FileStore::Exists(std::string(kFile) + ".damaged")) << budget;
    }
}

}  // namespace
}  // namespace game
