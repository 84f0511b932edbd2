/*
 * Carries messages to and from one peer as numbered segments packed into datagrams. Send cuts a
 * message into segments at the tail of snd_; Flush numbers as many as the windows allow, writes
 * them into buffer_ and passes each datagram to output_. Input applies the peer's acknowledgements
 * to snd_ and places arriving data in rcv_, from which Recv takes whole messages in order. Input
 * and the receiving calls send nothing themselves: they note what is owed in acklist_ and probe_,
 * and the next Flush sends it. Flush does nothing until the first Update has set the clock.
 */
#include "src/ar/lan/KCP.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "src/ar/lan/KcpHeader.h"

namespace game {

namespace {

// The upper bound is applied last, so it would win if the two crossed. With Interval's bounds, 3
// gives 10 and 9000 gives 5000.
uint32_t Bound(uint32_t lower, uint32_t value, uint32_t upper) {
    return std::min(std::max(lower, value), upper);
}

// `bytes` holds `from`, copied as one block: a vector with a polymorphic allocator copies element by element
// in assign and insert. Bytes leaves what resize adds unset, so nothing is cleared first.
void CopyInto(KCP::Bytes& bytes, std::span<const uint8_t> from) {
    bytes.resize(from.size());
    // An empty span may hold a null pointer, which memcpy must not get even for zero bytes.
    if (!from.empty()) std::memcpy(bytes.data(), from.data(), from.size());
}

// Copies `from` to `out` (a peer may send empty fragments) and returns the end of the copy.
uint8_t* Append(uint8_t* out, const KCP::Bytes& from) {
    if (from.empty()) return out;
    std::memcpy(out, from.data(), from.size());
    return out + from.size();
}

}  // namespace

// `memory` must outlive the engine and the messages Recv hands out. `conv` must equal the peer's,
// since Input refuses segments of another conversation. The output buffer starts at (2100 + 24) *
// 3 = 6372 bytes.
KCP::KCP(uint32_t conv, Output output, std::pmr::memory_resource* memory)
    : memory_(memory),
      conv_(conv),
      snd_(memory),
      rcv_(memory),
      acklist_(memory),
      buffer_((IKCP_MTU_DEF + IKCP_OVERHEAD) * kBufferDatagrams, memory),
      spare_(memory),
      blocks_(memory),
      output_(std::move(output)) {}

// The array moves into a local first, so the segment loses it either way: it lands in spare_, or
// is freed on return when the list is full.
inline void KCP::Recycle(Bytes&& data) {
    Bytes done(std::move(data));
    // Within the room CopyIntoSegment made: keeping an array never allocates.
    if (done.capacity() > 0 && spare_.size() < spare_.capacity()) spare_.push_back(std::move(done));
}

void KCP::CopyIntoSegment(Segment& segment, std::span<const uint8_t> bytes) {
    if (spare_.capacity() == 0) spare_.reserve(kSpareArrays);  // once the engine carries data, not while idle
    if (!spare_.empty()) {
        // Only an array of about the right size: a short message does not hold a long one's array.
        Bytes& spare = spare_.back();
        // For 100 bytes, a spare of capacity 100 to 264 is taken.
        if (spare.capacity() >= bytes.size() && spare.capacity() <= 2 * bytes.size() + 64)
            segment.data = std::move(spare);
        // Popped whether it was taken or not, so a misfit is freed and cannot block the spares
        // beneath it.
        spare_.pop_back();
    }
    CopyInto(segment.data, bytes);
}

// With the default mss of 2076, a message of 5000 bytes becomes pieces of 2076, 2076 and 848 bytes
// with frg 2, 1 and 0. The count is checked before the first piece is queued, so a refused message
// leaves no part behind.
int32_t KCP::Send(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return -1;
    const size_t count = bytes.size() <= mss_ ? 1 : (bytes.size() + mss_ - 1) / mss_;
    if (count > kMaxFragments || count > rcv_wnd_) return -2;
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> piece =
            bytes.subspan(i * mss_, std::min<size_t>(mss_, bytes.size() - i * mss_));
        Segment& segment = snd_.emplace_back(memory_);  // queued, in place
        CopyIntoSegment(segment, piece);
        // Tells how many pieces still follow; 0 marks the last one, which is where PeekSize and
        // PopMessage stop.
        segment.frg = static_cast<uint8_t>(count - i - 1);
    }
    return 0;
}

int32_t KCP::Input(std::span<const uint8_t> data, size_t start, size_t len) {
    // Compared by subtraction, because start + len could wrap around.
    if (start > data.size() || len > data.size() - start) return -2;
    return Input(data.subspan(start, len));
}

int32_t KCP::Input(std::span<const uint8_t> data) {
    const uint32_t prevUna = snd_una_;
    bool acked = false;
    uint32_t maxAck = 0;  // the highest sequence number acknowledged here, and its time stamp
    uint32_t maxAckTs = 0;
    int32_t result = 0;
    size_t offset = 0;
    // One datagram may hold several segments. Fewer than 24 bytes left over at the end are
    // ignored.
    while (data.size() - offset >= KcpHeader::kSize) {
        const KcpHeader header = KcpHeader::Read(data.data() + offset);
        if (header.conv != conv_) {
            result = -1;
            break;
        }
        const size_t left = data.size() - offset - KcpHeader::kSize;
        if (header.len > left) {
            result = -2;
            break;
        }
        if (header.cmd < IKCP_CMD_PUSH || header.cmd > IKCP_CMD_WINS) {
            result = -3;
            break;
        }
        rmt_wnd_ = header.wnd;
        // Every segment carries una, whatever its command. ShrinkBuf must follow at once: ParseAck
        // and the range checks below rely on snd_una_ matching the front of snd_.
        ParseUna(header.una);
        ShrinkBuf();
        switch (header.cmd) {
            case IKCP_CMD_ACK:
                // A time stamp ahead of our clock gives a negative round trip and is not used as a
                // sample.
                if (Diff(current_, header.ts) >= 0) UpdateAck(Diff(current_, header.ts));
                if (Diff(header.sn, snd_una_) >= 0 && Diff(header.sn, snd_nxt_) < 0 &&
                    (!acked || Diff(header.sn, maxAck) > 0)) {
                    acked = true;
                    maxAck = header.sn;
                    maxAckTs = header.ts;
                }
                ParseAck(header.sn);
                ShrinkBuf();
                break;
            case IKCP_CMD_PUSH:
                // A segment below rcv_nxt_ is acknowledged again though its data is dropped, as
                // the first acknowledgement may have been lost and the peer would go on resending.
                // One beyond the window gets no acknowledgement, so the peer keeps it. With
                // rcv_nxt_ 10 and a window of 32, 41 is the last number taken.
                if (Diff(header.sn, rcv_nxt_ + rcv_wnd_) < 0) {
                    acklist_.push_back({header.sn, header.ts});
                    if (Diff(header.sn, rcv_nxt_) >= 0)
                        ParseData(header, data.subspan(offset + KcpHeader::kSize, header.len));
                }
                break;
            case IKCP_CMD_WASK:
                probe_ |= IKCP_ASK_TELL;  // answered by a WINS in the next flush
                break;
            default:
                break;  // WINS: its window was taken above
        }
        offset += KcpHeader::kSize + header.len;
    }
    // Reached after a bad segment too, so acknowledgements read before it still count.
    if (acked) CountSkips(maxAck, maxAckTs);
    CountSndBuf();

    // The congestion window grows only when snd_una_ moved, at most one step per Input. Below
    // ssthresh_ it gains a whole segment. Above it incr_, a size in bytes, creeps up: with mss
    // 2076 and cwnd_ 4, 8304 grows by 519 + 129 to 8952, and cwnd_ waits until incr_ covers a
    // fifth segment at 10380.
    if (Diff(snd_una_, prevUna) > 0 && cwnd_ < rmt_wnd_) {
        if (cwnd_ < ssthresh_) {
            ++cwnd_;
            incr_ += mss_;
        } else {
            incr_ = std::max(incr_, mss_);
            incr_ += mss_ * mss_ / incr_ + mss_ / 16;
            if ((cwnd_ + 1) * mss_ <= incr_) cwnd_ = (incr_ + mss_ - 1) / mss_;
        }
        if (cwnd_ > rmt_wnd_) {
            cwnd_ = rmt_wnd_;
            incr_ = rmt_wnd_ * mss_;
        }
    }
    return result;
}

// Keeps a smoothed round trip and its deviation, and derives the resend time-out from both. A
// first sample of 80 gives 80 and 40, so a time-out of 80 + 4 * 40 = 240; a second of 120 gives 85
// and 40, so 245. The deviation must be updated first, as it measures against the old average.
inline void KCP::UpdateAck(int32_t rtt) {
    // In 64 bits: a peer's time stamp can make a sample as large as 2^31 - 1.
    if (rx_srtt_ == 0) {
        rx_srtt_ = rtt;
        rx_rttval_ = rtt / 2;
    } else {
        const int64_t delta = std::llabs(int64_t{rtt} - rx_srtt_);
        rx_rttval_ = static_cast<int32_t>((3 * int64_t{rx_rttval_} + delta) / 4);
        rx_srtt_ = std::max<int32_t>(1, static_cast<int32_t>((7 * int64_t{rx_srtt_} + rtt) / 8));
    }
    const int64_t rto = int64_t{rx_srtt_} + std::max<int64_t>(1, 4 * int64_t{rx_rttval_});
    rx_rto_ = static_cast<uint32_t>(std::clamp<int64_t>(rto, rx_minrto_, IKCP_RTO_MAX));
}

// Restores two rules after acknowledgements: snd_buf starts with an unacknowledged segment or is
// empty, and snd_una_ is that segment's number, or snd_nxt_ when there is none. Blocks wholly
// below snd_una_ go as well: one based at 64 leaves once snd_una_ reaches 128.
inline void KCP::ShrinkBuf() {
    while (sndBuf_ > 0 && snd_.front().placeholder) {
        snd_.pop_front();
        --sndBuf_;
    }
    snd_una_ = sndBuf_ == 0 ? snd_nxt_ : snd_.front().sn;
    while (!blocks_.empty() && Diff(snd_una_, blockBase_ + kBlockSegments) >= 0) {
        blocks_.pop_front();
        blockBase_ += kBlockSegments;
    }
}

// una is the next number the peer expects, so everything below it has arrived. The loop ends at
// sndBuf_, so even a una beyond snd_nxt_ cannot remove messages not yet sent. snd_una_ is stale
// until ShrinkBuf runs.
inline void KCP::ParseUna(uint32_t una) {
    while (sndBuf_ > 0 && Diff(una, snd_.front().sn) > 0) {
        if (!snd_.front().placeholder) {
            --sndUnacked_;
            Recycle(std::move(snd_.front().data));
        }
        snd_.pop_front();
        --sndBuf_;
    }
}

inline void KCP::ParseAck(uint32_t sn) {
    // snd_una is the first sequence number in snd_buf (ShrinkBuf ran).
    if (Diff(sn, snd_una_) < 0 || Diff(sn, snd_nxt_) >= 0) return;
    Segment& segment = snd_[sn - snd_una_];
    // A repeated acknowledgement would otherwise lower sndUnacked_ twice.
    if (segment.placeholder) return;
    // The segment stays as a placeholder so that those behind it keep their index, sn - snd_una_.
    segment.placeholder = true;
    Recycle(std::move(segment.data));
    --sndUnacked_;
}

void KCP::CountSkips(uint32_t below, uint32_t ts) {
    // Skipped by a later segment sent with or after this one's last send: evidence of a loss, not of a
    // resend still on its way. One skip per Input, however many acknowledgements it holds.
    for (auto it = snd_.begin(), end = snd_.at(sndBuf_); it != end; ++it) {
        Segment& segment = *it;
        if (Diff(segment.sn, below) >= 0) break;
        // If a segment was last sent at 300, an acknowledgement of a later one sent at 200 says
        // nothing about that resend and is not counted.
        if (segment.placeholder || Diff(ts, segment.ts) < 0) continue;
        ++segment.fastack;
        // Marks the block so the next Flush visits it even though no time-out is due there.
        if (fastresend_ > 0 && segment.fastack >= static_cast<uint32_t>(fastresend_) &&
            segment.fastResends < kFastResendLimit)
            BlockOf(segment.sn).fastDue = true;
    }
}

void KCP::ParseData(const KcpHeader& header, std::span<const uint8_t> data) {
    // Input took only rcv_nxt <= sn < rcv_nxt + rcv_wnd.
    const uint32_t place = header.sn - rcv_nxt_;
    Segment* segment = nullptr;
    if (rcv_.size() == rcvQueue_ && place == 0 && rcvQueue_ < rcv_wnd_) {
        // The next segment with nothing waiting and room for it: straight where MoveReceived would put it.
        segment = &rcv_.emplace_back(memory_);
        ++rcvQueue_;
        ++rcv_nxt_;
    } else {
        // With rcvQueue_ 3, rcv_nxt_ 10 and sn 12, the segment belongs at index 5; indexes 3 and 4
        // are held by placeholders for 10 and 11.
        const size_t at = rcvQueue_ + place;
        while (rcv_.size() <= at) rcv_.emplace_back(memory_).placeholder = true;
        segment = &rcv_[at];
        if (!segment->placeholder) return;  // a duplicate
        segment->placeholder = false;
    }
    segment->frg = header.frg;
    segment->ts = header.ts;
    segment->sn = header.sn;
    CopyIntoSegment(*segment, data);
    // Filling a gap may make several waiting segments readable at once.
    MoveReceived();
}

// Only the boundary between the two parts of rcv_ moves, no segment does. It stops at the first
// gap or at a full queue; in the latter case rcv_nxt_ stands still until a message is taken.
void KCP::MoveReceived() {
    while (rcvQueue_ < rcv_.size() && !rcv_[rcvQueue_].placeholder && rcvQueue_ < rcv_wnd_) {
        ++rcvQueue_;
        ++rcv_nxt_;
    }
}

// `wasFull` must be read before the pop. MoveReceived runs first because waiting segments may fill
// the queue again, and then there is no room to announce.
void KCP::AfterTake(bool wasFull) {
    MoveReceived();
    // The peer stopped sending when it heard the window was closed, so no acknowledgement of ours would tell
    // it the window has room again: a WINS in the next flush does.
    if (wasFull && rcvQueue_ < rcv_wnd_) probe_ |= IKCP_ASK_TELL;
}

int32_t KCP::PeekSize() const {
    if (rcvQueue_ == 0) return -1;
    const Segment& first = rcv_.front();
    if (first.frg == 0) return static_cast<int32_t>(first.data.size());
    // A front segment with frg 2 needs three segments in the queue before its message can be
    // whole.
    if (rcvQueue_ < size_t{first.frg} + 1) return -2;
    size_t length = 0;
    for (auto it = rcv_.begin(), end = rcv_.at(rcvQueue_); it != end; ++it) {
        const Segment& segment = *it;
        length += segment.data.size();
        if (segment.frg == 0)
            return length > static_cast<size_t>(std::numeric_limits<int32_t>::max())
                       ? -2
                       : static_cast<int32_t>(length);
    }
    return -2;  // a peer's fragment numbers that never reach 0
}

// Call only after PeekSize gave a length: the loop runs until frg 0 and does not check for an
// empty queue. `each` must not keep the array it sees, which is recycled right after.
template <typename Each>
void KCP::PopMessage(Each&& each) {
    for (bool last = false; !last;) {
        Segment& segment = rcv_.front();
        each(segment.data);
        last = segment.frg == 0;
        Recycle(std::move(segment.data));
        PopReceived();
    }
}

int32_t KCP::PeekOneSize() const {
    return rcvQueue_ == 0 ? -1 : static_cast<int32_t>(rcv_.front().data.size());
}

std::optional<KCP::Bytes> KCP::Recv() {
    const int32_t size = PeekSize();
    if (size < 0) return std::nullopt;
    const bool wasFull = rcvQueue_ >= rcv_wnd_;
    std::optional<Bytes> message;
    if (rcv_.front().frg == 0) {
        // The array leaves with the message, so it is not recycled.
        message.emplace(std::move(rcv_.front().data));  // the segment's own array, no copy
        PopReceived();
    } else {
        message.emplace(static_cast<size_t>(size), memory_);
        uint8_t* out = message->data();
        PopMessage([&](const Bytes& data) { out = Append(out, data); });
    }
    AfterTake(wasFull);
    return message;
}

// All checks come before the first pop, so a failed call leaves the message queued for a retry
// with a larger buffer.
int32_t KCP::Recv(std::span<uint8_t> buffer) {
    if (rcvQueue_ == 0) return -1;
    const int32_t size = PeekSize();
    if (size < 0) return -2;
    if (static_cast<size_t>(size) > buffer.size()) return -3;
    const bool wasFull = rcvQueue_ >= rcv_wnd_;
    uint8_t* out = buffer.data();
    PopMessage([&](const Bytes& data) { out = Append(out, data); });
    AfterTake(wasFull);
    return size;
}

// Needs the whole message in the queue, yet removes one segment. The rest stays readable: after
// one call on a message of three pieces, Recv returns the last two joined.
int32_t KCP::RecvSingle(std::span<uint8_t> buffer) {
    if (rcvQueue_ == 0) return -1;
    if (PeekSize() < 0) return -2;
    Segment& first = rcv_.front();
    if (first.data.size() > buffer.size()) return -3;
    const bool wasFull = rcvQueue_ >= rcv_wnd_;
    const auto size = static_cast<int32_t>(first.data.size());
    std::copy(first.data.begin(), first.data.end(), buffer.begin());
    Recycle(std::move(first.data));
    PopReceived();
    AfterTake(wasFull);
    return size;
}

// Acknowledged segments that only hold a place are left out: 5 in snd_buf with 2 placeholders, and
// 4 queued, give 7.
int32_t KCP::WaitSnd() const { return static_cast<int32_t>(sndUnacked_ + (snd_.size() - sndBuf_)); }

// Only readable segments use up the window; those waiting behind a gap do not. The queue can
// exceed rcv_wnd_ after WndSize shrank it, and the answer is then 0 instead of a wrapped number.
uint32_t KCP::WndUnused() const {
    return rcvQueue_ < rcv_wnd_ ? rcv_wnd_ - static_cast<uint32_t>(rcvQueue_) : 0;
}

void KCP::Update(uint32_t current) {
    current_ = current;
    if (!updated_) {
        updated_ = true;
        ts_flush_ = current_;
    }
    int32_t slap = Diff(current_, ts_flush_);
    if (slap >= 10000 || slap < -10000) {  // the clock jumped: start the flush rhythm again
        ts_flush_ = current_;
        slap = 0;
        for (ResendBlock& block : blocks_) {  // and look at every sent segment, whatever the jump did
            block.waiting = true;
            block.earliest = current_;
        }
    }
    if (slap >= 0) {
        ts_flush_ += interval_;
        // A late call starts the rhythm from now, so missed flushes are not made up in a burst.
        // With interval 100 and a flush due at 1000, a call at 1030 sets the next to 1100, one at
        // 1250 sets it to 1350.
        if (Diff(current_, ts_flush_) >= 0) ts_flush_ = current_ + interval_;
        Flush();
    }
}

// Takes the nearer of the next flush and the earliest resend, looking at every unacknowledged
// segment. It changes nothing, and treats a clock jump as due now, as Update does.
uint32_t KCP::Check(uint32_t current) const {
    if (!updated_) return current;
    uint32_t flushAt = ts_flush_;
    const int32_t slap = Diff(current, flushAt);
    if (slap >= 10000 || slap < -10000) flushAt = current;
    if (Diff(current, flushAt) >= 0) return current;
    uint32_t wait = static_cast<uint32_t>(Diff(flushAt, current));
    for (auto it = snd_.begin(), end = snd_.at(sndBuf_); it != end; ++it) {
        const Segment& segment = *it;
        if (segment.placeholder) continue;
        const int32_t untilResend = Diff(segment.resendts, current);
        if (untilResend <= 0) return current;
        wait = std::min(wait, static_cast<uint32_t>(untilResend));
    }
    return current + std::min(wait, interval_);
}

// Writes acknowledgements first, then window probes, then resends, then new data, all packed into
// shared datagrams. The congestion window is adjusted last, so a loss found here affects the next
// flush.
void KCP::Flush() {
    if (!updated_) return;
    if (!HasWork()) {  // what a flush with nothing to send, acknowledge, ask or tell comes to
        ts_probe_ = 0;
        probe_wait_ = 0;
        if (cwnd_ < 1) {
            cwnd_ = 1;
            incr_ = mss_;
        }
        return;
    }
    size_t size = 0;
    const auto emit = [&] {
        if (size > 0) output_(std::span<const uint8_t>(buffer_.data(), size));
        size = 0;
    };
    // A datagram ends when the next piece would not fit into mtu. A segment queued before SetMtu shrank the
    // mtu may not fit even alone: it goes out by itself, in a buffer grown for it. Each caller writes its
    // header where it stands, so the header never goes through memory on its way.
    const auto room = [&](size_t length) {
        // With mtu 2100, two segments of 1000 bytes take 1024 each and share a datagram; a third
        // starts the next. The returned pointer holds only until the next call, which may send or
        // reallocate the buffer.
        const size_t need = KcpHeader::kSize + length;
        if (size + need > mtu_) emit();
        if (need > buffer_.size()) buffer_.resize(need);
        uint8_t* out = buffer_.data() + size;
        size += need;
        return out;
    };

    const uint32_t window = WndUnused();
    // The field has 16 bits: without the cap a window of 65536 would be sent as 0, that is,
    // closed.
    const auto wnd = static_cast<uint16_t>(std::min<uint32_t>(window, 0xFFFF));

    KcpHeader control;
    control.conv = conv_;
    control.cmd = IKCP_CMD_ACK;
    control.wnd = wnd;
    control.una = rcv_nxt_;
    for (const AckPair& ack : acklist_) {
        control.sn = ack.sn;
        control.ts = ack.ts;
        control.Write(room(0));
    }
    acklist_.clear();

    // A closed peer window stops new data, so the peer is asked whether it has opened. The first
    // question goes out 7000 ms after the closure is seen, the next 10500 ms later, then 15750, up
    // to 120000.
    if (rmt_wnd_ == 0) {
        if (probe_wait_ == 0) {
            probe_wait_ = IKCP_PROBE_INIT;
            ts_probe_ = current_ + probe_wait_;
        } else if (Diff(current_, ts_probe_) >= 0) {
            probe_wait_ = std::max(probe_wait_, IKCP_PROBE_INIT);
            probe_wait_ = std::min(probe_wait_ + probe_wait_ / 2, IKCP_PROBE_LIMIT);
            ts_probe_ = current_ + probe_wait_;
            probe_ |= IKCP_ASK_SEND;
        }
    } else {
        ts_probe_ = 0;
        probe_wait_ = 0;
    }
    // These still hold the last acknowledgement's values.
    control.sn = 0;
    control.ts = 0;
    if (probe_ & IKCP_ASK_SEND) {
        control.cmd = IKCP_CMD_WASK;
        control.Write(room(0));
    }
    if (probe_ & IKCP_ASK_TELL) {
        control.cmd = IKCP_CMD_WINS;
        control.Write(room(0));
    }
    probe_ = 0;

    uint32_t sendWindow = std::min(snd_wnd_, rmt_wnd_);
    if (nocwnd_ == 0) sendWindow = std::min(cwnd_, sendWindow);
    const size_t sentBefore = sndBuf_;  // the segments after these are sent for the first time
    // The window counts from snd_una_, so acknowledged segments behind a gap still use it up: with
    // snd_una_ 10 and a window of 4, 13 is the last number sent.
    while (sndBuf_ < snd_.size() && Diff(snd_nxt_, snd_una_ + sendWindow) < 0) {
        Segment& segment = snd_[sndBuf_++];
        ++sndUnacked_;
        segment.ts = current_;
        segment.sn = snd_nxt_++;
        // Block bases are multiples of 64, so sn 70 starts from base 64.
        if (blocks_.empty()) blockBase_ = segment.sn & ~(kBlockSegments - 1);
        if ((segment.sn - blockBase_) / kBlockSegments >= blocks_.size()) blocks_.emplace_back();
        segment.resendts = current_;
        segment.rto = rx_rto_;
        segment.fastack = 0;
        segment.xmit = 0;
        segment.fastResends = 0;
    }
    // Published before the new segments go out, so canDelete does not report an idle engine while
    // they are on their way.
    CountSndBuf();

    const uint32_t resent = fastresend_ > 0 ? static_cast<uint32_t>(fastresend_) : 0xFFFFFFFF;
    // Outside no-delay mode the first time-out gets an eighth more: 200 ms becomes 225.
    const uint32_t rtomin = nodelay_ == 0 ? rx_rto_ >> 3 : 0;
    bool lost = false;
    bool change = false;
    const auto visit = [&](Segment& segment, ResendBlock& block) {
        if (segment.placeholder) return;
        bool needSend = false;
        if (segment.xmit == 0) {
            needSend = true;
            segment.xmit = 1;
            segment.rto = rx_rto_;
            segment.resendts = current_ + segment.rto + rtomin;
        } else if (Diff(current_, segment.resendts) >= 0) {
            needSend = true;
            ++segment.xmit;
            ++xmit_;
            // Each time-out lengthens the next wait. With rx_rto_ at 200 the waits go 200, 400,
            // 600, in no-delay mode 200, 300, 400.
            segment.rto = std::min(segment.rto + (nodelay_ == 0 ? rx_rto_ : rx_rto_ / 2), IKCP_RTO_MAX);
            segment.resendts = current_ + segment.rto;
            lost = true;
        } else if (segment.fastack >= resent && segment.fastResends < kFastResendLimit) {
            needSend = true;
            ++segment.xmit;
            ++segment.fastResends;
            ++fastXmit_;
            // The next fast resend needs a fresh set of skips.
            segment.fastack = 0;
            segment.resendts = current_ + segment.rto;
            change = true;
        }
        if (!block.waiting || Diff(segment.resendts, block.earliest) < 0) block.earliest = segment.resendts;
        block.waiting = true;
        // A time-out resend keeps its skip count, so the segment may still qualify for a fast
        // resend in the next flush.
        if (segment.fastack >= resent && segment.fastResends < kFastResendLimit) block.fastDue = true;
        if (!needSend) return;
        segment.ts = current_;
        KcpHeader header;
        header.conv = conv_;
        header.cmd = IKCP_CMD_PUSH;
        header.frg = segment.frg;
        header.wnd = wnd;
        header.ts = segment.ts;
        header.sn = segment.sn;
        header.una = rcv_nxt_;
        header.len = static_cast<uint32_t>(segment.data.size());
        uint8_t* out = room(segment.data.size());
        header.Write(out);
        if (!segment.data.empty())
            std::memcpy(out + KcpHeader::kSize, segment.data.data(), segment.data.size());
    };
    // Segments sent before, in order: only in the blocks where a time-out may be due or skips were counted.
    for (size_t b = 0; b < blocks_.size(); ++b) {
        ResendBlock& block = blocks_[b];
        if (!block.fastDue && !(block.waiting && Diff(current_, block.earliest) >= 0)) continue;
        const uint32_t first = blockBase_ + static_cast<uint32_t>(b) * kBlockSegments;
        // Turns sequence numbers into indexes of snd_. With snd_una_ 70, the block based at 64
        // covers indexes 0 to 57 and the next one starts at 58.
        const size_t from = Diff(first, snd_una_) > 0 ? first - snd_una_ : 0;
        const size_t to = std::min<size_t>(
            sentBefore, Diff(first + kBlockSegments, snd_una_) > 0 ? first + kBlockSegments - snd_una_ : 0);
        // Cleared before the visits, which rebuild both marks from the segments still
        // unacknowledged.
        block.waiting = false;
        block.fastDue = false;
        for (auto it = snd_.at(from), stop = snd_.at(std::max(from, to)); it != stop; ++it) visit(*it, block);
    }
    for (size_t i = sentBefore; i < sndBuf_; ++i) visit(snd_[i], BlockOf(snd_[i].sn));
    emit();

    // With 20 numbers in flight and resend 2, ssthresh_ becomes 10 and cwnd_ 12. A time-out in the
    // same flush then overrides this: ssthresh_ is half of that 12, and cwnd_ falls to 1.
    if (change) {
        const uint32_t inflight = snd_nxt_ - snd_una_;
        ssthresh_ = std::max(inflight / 2, IKCP_THRESH_MIN);
        cwnd_ = ssthresh_ + resent;
        incr_ = cwnd_ * mss_;
    }
    if (lost) {
        ssthresh_ = std::max(cwnd_ / 2, IKCP_THRESH_MIN);
        cwnd_ = 1;
        incr_ = mss_;
    }
    // cwnd_ starts at 0, so with the congestion window on, data queued before the first flush
    // waits for the second.
    if (cwnd_ < 1) {
        cwnd_ = 1;
        incr_ = mss_;
    }
}

// A nodelay of 0 changes nothing either, so the mode stays on once set. The lower minimum takes
// effect at the next round trip sample, as rx_rto_ is not recomputed here.
int32_t KCP::NoDelay(int32_t nodelay, int32_t interval, int32_t resend, int32_t nc) {
    if (nodelay > 0) {
        nodelay_ = static_cast<uint32_t>(nodelay);
        rx_minrto_ = IKCP_RTO_NDL;
    }
    if (interval >= 0) Interval(interval);
    if (resend >= 0) {
        fastresend_ = resend;
        for (ResendBlock& block : blocks_) block.fastDue = true;  // skips already counted may now be enough
    }
    if (nc >= 0) nocwnd_ = nc;
    return 0;
}

int32_t KCP::WndSize(int32_t sndwnd, int32_t rcvwnd) {
    if (sndwnd > 0) snd_wnd_ = static_cast<uint32_t>(sndwnd);
    if (rcvwnd > 0) rcv_wnd_ = static_cast<uint32_t>(rcvwnd);
    return 0;
}

// The minimum keeps mss_ at 26 or more. Segments already queued keep their old size. Must not be
// called from output_, whose bytes lie in the buffer replaced here.
int32_t KCP::SetMtu(int32_t mtu) {
    if (mtu < 50) return -1;
    mtu_ = static_cast<uint32_t>(mtu);
    mss_ = mtu_ - IKCP_OVERHEAD;
    buffer_ = Bytes((mtu_ + IKCP_OVERHEAD) * kBufferDatagrams, memory_);
    return 0;
}

int32_t KCP::Interval(int32_t interval) {
    // Negative values are raised to 0 before the cast; otherwise they would become huge and end at
    // 5000 instead of 10.
    interval_ = Bound(10, static_cast<uint32_t>(std::max(interval, 0)), 5000);
    return 0;
}

}  // namespace game
