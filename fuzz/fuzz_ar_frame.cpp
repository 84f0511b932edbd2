// libFuzzer target: the AR frame checks, the discovery check and both JSON record readers, over arbitrary
// bytes. An accepted frame names its session, has a known type and a payload long enough for it; a record
// that reads back writes a text that reads back the same.
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz/FuzzSupport.h"
#include "src/ar/game/ARGameConfig.h"
#include "src/ar/game/ArHitData.h"
#include "src/ar/game/multi/ArUser.h"
#include "src/ar/lan/ArFrame.h"

namespace {

using fuzz::Check;
using game::ArFrame;
using game::DataType;

// The first octet sits in the lowest byte (C0 is 192), so kSession + 1 below changes that octet
// and gives a different id.
constexpr uint32_t kSession = 0x0501A8C0;  // 192.168.1.5

// Compares the two records, not the texts, because the input may be spaced or ordered differently
// from what ToJson writes. Text that FromJson refuses is a valid outcome and ends the check.
template <class Record>
void RoundTrips(std::string_view text) {
    const std::optional<Record> record = Record::FromJson(text);
    if (!record) return;
    const std::optional<Record> again = Record::FromJson(record->ToJson());
    Check(again.has_value() && *again == *record, "a record read back writes a text that reads the same");
}

}  // namespace

// The same bytes go to the record readers, the frame check and the discovery check independently,
// so input refused by one still exercises the others.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    RoundTrips<game::ArUser>(fuzz::Text(data, size));
    RoundTrips<game::ArHitData>(fuzz::Text(data, size));

    if (const auto frame = ArFrame::Check(kSession, bytes)) {
        // Comes before the payload comparison below, where size - kHeaderSize would wrap around if
        // the frame were shorter than its header.
        Check(size >= ArFrame::kHeaderSize, "an accepted frame holds its header");
        Check(frame->sender == kSession, "an accepted frame comes from its session");
        const auto type = static_cast<int32_t>(frame->type);
        // LeaveAck serves as the highest type value; a type added after it needs this bound moved.
        // The signed cast lets a negative value fail the lower bound.
        Check(type >= 0 && type <= static_cast<int32_t>(DataType::LeaveAck),
              "an accepted frame has a known type");
        Check(frame->payload.size() == size - ArFrame::kHeaderSize, "the payload is the rest of the frame");
        // Comparing two booleans tests both directions: a UserInfo without a record fails, and so
        // does a record attached to another type.
        Check((frame->type == DataType::UserInfo) == frame->user.has_value(),
              "a UserInfo carries its record");
        Check((frame->type == DataType::Hit) == frame->hit.has_value(), "a Hit carries its record");
        // The readers' results are dropped; they are called so that a read outside the payload can
        // show up under the fuzzer. Each size check comes first, so a payload that is too short is
        // reported by name.
        switch (frame->type) {
            case DataType::Postion:
                Check(frame->payload.size() >= 60, "a Postion holds its values");
                ArFrame::ReadPostion(frame->payload);
                break;
            case DataType::Shoot:
                Check(frame->payload.size() >= 48, "a Shoot holds its values");
                ArFrame::ReadShoot(frame->payload);
                break;
            case DataType::SyncServer:
            case DataType::StartCounter:
            case DataType::Ready:
                Check(frame->payload.size() >= 4, "a counted frame holds its count");
                ArFrame::ReadStartCounter(frame->payload);
                break;
            default:
                break;
        }
    }
    if (const auto id = ArFrame::CheckDiscovery(bytes, kSession, kSession + 1))
        Check(*id == kSession + 1 && size >= ArFrame::kHeaderSize, "discovery answers only the source's id");
    // With the source equal to our own id, no bytes at all may produce an answer, whatever the
    // call above returned.
    Check(!ArFrame::CheckDiscovery(bytes, kSession, kSession).has_value(),
          "discovery never answers our own id");
    return 0;
}
