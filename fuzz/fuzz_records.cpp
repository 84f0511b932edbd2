// libFuzzer target: the typed record reader over arbitrary JSON texts. A probe record with one field of
// every kind the reader maps checks the reader's contract: a record is read whole or refused with a reason,
// whatever the plain mapping takes the converting one takes with the same values, and an accepted record
// written back as JSON reads back the same. The record files the game keeps in its data folder are read
// the same way, and the order journal, which has a writer, goes round through it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Culture.h"
#include "fuzz/FuzzSupport.h"
#include "src/data/player/OwnData.h"
#include "src/data/records/AdjustRecord.h"
#include "src/data/records/DotRecord.h"
#include "src/data/records/FirebaseRecord.h"
#include "src/data/records/LocalPvpResultRecord.h"
#include "src/data/records/MysteryDot.h"
#include "src/data/records/OderRecordList.h"
#include "src/data/records/PopSpecialRecord.h"
#include "src/data/records/PurchaseRecordList.h"
#include "src/data/records/VideoRecord.h"
#include "src/data/store/JsonMapper.h"
#include "src/platform/ads/LocalOperationData.h"
#include "src/platform/social/WechatData.h"
#include "src/shop/purchase/PurchaseJournal.h"

namespace {

using fuzz::Check;
using fuzz::SameNumber;
using game::JsonMapper;
using Mode = JsonMapper::Mode;

struct Row {
    int a = 0;
    std::string t;
    // Map names each member once and binds it to its variable; RowJson has to use the same names
    // for a row to come back.
    void Map(JsonMapper::Reader& r) { r.Field("a", a).Field("t", t); }
};

// The scalars start at values other than zero, false or empty, so a field the reader cleared can
// be told from one it left alone. A new field has to be added to Map, Write and Same together, or
// the round trip does not cover it.
struct Probe {
    int i = 7;
    int64_t l = -1;
    float f = 0.5f;
    double d = 2.5;
    bool b = true;
    std::string s = "x";
    std::vector<int> vi;
    std::vector<float> vf;
    std::vector<double> vd;
    std::vector<std::string> vs;
    Row o;
    std::vector<Row> r;

    void Map(JsonMapper::Reader& reader) {
        reader.Field("i", i).Field("l", l).Field("f", f).Field("d", d).Field("b", b).Field("s", s);
        reader.Field("vi", vi).Field("vf", vf).Field("vd", vd).Field("vs", vs);
        // Nested records go through Record and Records, which rely on Row having a Map of its own.
        reader.Record("o", o).Records("r", r);
    }
};

// Comparing the vectors with == would call two NaNs different, and the converting mapping can
// yield NaN from text, so the elements are compared one by one with SameNumber.
template <class F>
bool SameNumbers(const std::vector<F>& a, const std::vector<F>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (!SameNumber(a[k], b[k])) return false;
    }
    return true;
}

// Row has no equality operator, hence the comparison by member; the size test keeps the index
// inside both lists.
bool SameRows(const std::vector<Row>& a, const std::vector<Row>& b) {
    if (a.size() != b.size()) return false;
    for (size_t k = 0; k < a.size(); ++k) {
        if (a[k].a != b[k].a || a[k].t != b[k].t) return false;
    }
    return true;
}

bool Same(const Probe& x, const Probe& y) {
    return x.i == y.i && x.l == y.l && SameNumber(x.f, y.f) && SameNumber(x.d, y.d) && x.b == y.b &&
           x.s == y.s && x.vi == y.vi && SameNumbers(x.vf, y.vf) && SameNumbers(x.vd, y.vd) && x.vs == y.vs &&
           x.o.a == y.o.a && x.o.t == y.o.t && SameRows(x.r, y.r);
}

// A number as JSON; the converting reader takes a value JSON cannot hold (NaN, infinities) as the
// culture's text for it.
template <class F>
nlohmann::json Number(F value, bool& finite) {
    // Widening a float to double is exact, so narrowing it again gives the same float: 0.1f is
    // held as about 0.100000001490116 and comes back as 0.1f.
    if (std::isfinite(value)) return static_cast<double>(value);
    // The flag is only ever cleared here, never set, so one call after another can share it and
    // the caller has to start it as true.
    finite = false;
    const engine::Culture& culture = JsonMapper::GetCulture();
    // NaN has to be handled before the sign: it is not less than zero, so it would otherwise be
    // written as positive infinity.
    if (std::isnan(value)) return culture.nanSymbol;
    return (value < 0 ? culture.negativeSign : std::string()) + culture.positiveInfinity;
}

template <class F>
nlohmann::json Numbers(const std::vector<F>& values, bool& finite) {
    // An explicit array keeps an empty vector as [] rather than null. For 1, NaN, 2 the list holds
    // a number, a text and a number, and the flag ends up false.
    nlohmann::json list = nlohmann::json::array();
    for (F v : values) list.push_back(Number(v, finite));
    return list;
}

nlohmann::json RowJson(const Row& row) { return {{"a", row.a}, {"t", row.t}}; }

// The probe as JSON; `finite` turns false when a number had to be written as text.
nlohmann::json Write(const Probe& p, bool& finite) {
    nlohmann::json rows = nlohmann::json::array();
    for (const Row& row : p.r) rows.push_back(RowJson(row));
    return {{"i", p.i},
            {"l", p.l},
            {"f", Number(p.f, finite)},
            {"d", Number(p.d, finite)},
            {"b", p.b},
            {"s", p.s},
            {"vi", p.vi},
            {"vf", Numbers(p.vf, finite)},
            {"vd", Numbers(p.vd, finite)},
            {"vs", p.vs},
            {"o", RowJson(p.o)},
            {"r", rows}};
}

// Maps the document into a fresh Probe and asks for the outcome once, after all the members have
// been mapped. A refused probe may be partly filled, so it is dropped and only the reason is
// handed out; on success the caller's error is left untouched.
std::optional<Probe> Read(const nlohmann::json& doc, Mode mode, std::string& error) {
    JsonMapper::Reader reader(doc, mode);
    Probe probe;
    probe.Map(reader);
    Check(reader.Ok() == reader.Error().empty(), "a reader is ok exactly when it has no error");
    if (!reader.Ok()) {
        error = reader.Error();
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test.
        Check(error.rfind("member \"", 0) == 0 || error.rfind("in \"", 0) == 0,
              "a refusal names the member that failed");
        return std::nullopt;
    }
    return probe;
}

// The implication runs one way: a document the plain mapping refuses may still pass the converting
// one, and the round trip below then starts from the converted values.
void ProbeContract(const nlohmann::json& doc) {
    std::string plainError;
    std::string convertingError;
    const std::optional<Probe> plain = Read(doc, Mode::Plain, plainError);
    const std::optional<Probe> converting = Read(doc, Mode::Converting, convertingError);
    if (plain) {
        Check(converting.has_value(), "the converting mapping takes what the plain one takes");
        Check(Same(*plain, *converting), "both mappings read the same values from exact kinds");
    }
    // Nothing is left to check here: by the check above, a converting refusal means that the plain
    // mapping refused too.
    if (!converting) return;

    bool finite = true;
    const nlohmann::json written = Write(*converting, finite);
    std::string error;
    // Read back with the converting mapping because a NaN or an infinity has been written as text.
    // An infinite f, for example, clears the flag, and the plain reading below is skipped.
    const std::optional<Probe> again = Read(written, Mode::Converting, error);
    Check(again.has_value() && Same(*converting, *again), "an accepted record written back reads the same");
    if (finite) {
        const std::optional<Probe> plainAgain = Read(written, Mode::Plain, error);
        Check(plainAgain.has_value() && Same(*converting, *plainAgain),
              "written with exact kinds, the record also reads with the plain mapping");
    }
}

// A record file of the data folder: refusal or value, and the plain mapping's values imply the converting.
template <class R>
std::optional<R> RecordFile(std::string_view text) {
    std::string plainError;
    std::string convertingError;
    // Not const, so that the return can move the record out instead of copying it.
    std::optional<R> plain = JsonMapper::ReadObject<R>(text, Mode::Plain, plainError);
    const std::optional<R> converting = JsonMapper::ReadObject<R>(text, Mode::Converting, convertingError);
    Check(plain.has_value() == plainError.empty(), "a record file is read or refused with a reason");
    Check(converting.has_value() == convertingError.empty(),
          "a record file is read or refused with a reason");
    // Only acceptance is compared here, not the values, so R needs no equality operator.
    if (plain) Check(converting.has_value(), "the converting mapping takes what the plain one takes");
    return plain;
}

// The same text is tried as each record type in turn, whatever it was meant to be. The two
// journals also go through their writers; for the other types the checks inside RecordFile are the
// whole test, so their results are dropped.
void RecordFiles(std::string_view text) {
    if (std::optional<game::OderRecordList> journal = RecordFile<game::OderRecordList>(text)) {
        const std::string written = journal->ToJson();
        std::string error;
        std::optional<game::OderRecordList> back =
            JsonMapper::ReadObject<game::OderRecordList>(written, Mode::Plain, error);
        // The journals are compared through their text, so this also needs ToJson to give the same
        // text for the same entries.
        Check(back.has_value() && back->ToJson() == written, "an order journal written back reads the same");
        // Has to come after the text comparison, because RemoveSent takes entries out of the
        // journal read back. The left side of the && runs first, so the list is tested for
        // emptiness after the removal.
        Check(back->RemoveSent(*journal) == journal->list.size() && back->list.empty(),
              "every entry of a journal read back matches its original");
    }
    if (std::optional<game::PurchaseRecordList> journal = RecordFile<game::PurchaseRecordList>(text)) {
        const std::string written = game::PurchaseJournal::ToJson(*journal);
        std::string error;
        std::optional<game::PurchaseRecordList> back =
            JsonMapper::ReadObject<game::PurchaseRecordList>(written, Mode::Plain, error);
        // The list is optional, and a missing one counts as equal to an empty one, so a journal
        // without a list may come back with [] and still pass.
        Check(back.has_value() && back->list.value_or(std::vector<game::PurchaseRecord>{}) ==
                                      journal->list.value_or(std::vector<game::PurchaseRecord>{}),
              "a purchase journal written back reads the same entries");
    }
    RecordFile<game::PopSpecialRecord>(text);
    RecordFile<game::DotRecord>(text);
    RecordFile<game::MysteryDot>(text);
    RecordFile<game::LocalPvpResultRecord>(text);
    RecordFile<game::VideoRecord>(text);
    RecordFile<game::AdjustRecord>(text);
    RecordFile<game::FirebaseRecord>(text);
    RecordFile<game::LocalOperationData>(text);
    RecordFile<game::OwnData>(text);
    RecordFile<game::WechatData>(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    std::string error;
    const std::optional<nlohmann::json> doc = JsonMapper::Parse(input, error);
    Check(doc.has_value() == error.empty(), "a text is parsed or refused with the parser's message");
    if (!doc) return 0;
    // The probe is mapped from members, so it takes objects only. Arrays, numbers and other valid
    // JSON still go on to RecordFiles, which gets the raw text and parses it again for each type.
    if (doc->is_object()) ProbeContract(*doc);
    RecordFiles(input);
    return 0;
}
