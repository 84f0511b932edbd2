#include "src/ar/lan/KCP.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <limits>

#include "src/ar/lan/KcpHeader.h"

namespace game {

namespace {

uint32_t Bound(uint32_t lower, uint32_t value, uint32_t upper) {
    return std::min(std::max(lower, value), upper);
}

// `bytes` holds `from`, copied as one block: a vector with a polymorphic allocator copies element by element
// in assign and insert.
void CopyInto(KCP::Bytes& bytes, std::span<const uint8_t> from) {
    bytes.resize(from.size());
    if (!from.empty()) std::memcpy(bytes.data(), from.data(), from.size());
}

// Copies `from` to `out` (a peer may send empty fragments) and returns the end of the copy.
uint8_t* Append(uint8_t* out, const KCP::Bytes& from) {
    if (from.empty()) return out;
    std::memcpy(out, from.data(), from.size());
    return out + from.size();
}

}  // namespace

KCP::KCP(uint32_t conv, Output output, std::pmr::memory_resource* memory)
    : memory_(memory),
      conv_(conv),
      snd_queue_(memory),
      snd_buf_(memory),
      rcv_queue_(memory),
      rcv_buf_(memory),
      acklist_(memory),
      buffer_((IKCP_MTU_DEF + IKCP_OVERHEAD) * kBufferDatagrams, memory),
      output_(std::move(output)) {}

int32_t KCP::Send(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return -1;
    const size_t count = bytes.size() <= mss_ ? 1 : (bytes.size() + mss_ - 1) / mss_;
    if (count > kMaxFragments || count > rcv_wnd_) return -2;
    for (size_t i = 0; i < count; ++i) {
        const std::span<const uint8_t> piece =
            bytes.subspan(i * mss_, std::min<size_t>(mss_, bytes.size() - i * mss_));
        Segment& segment = snd_queue_.emplace_back(memory_);  // in place: a move would copy it all again
        CopyInto(segment.data, piece);
        segment.frg = static_cast<uint8_t>(count - i - 1);
    }
    return 0;
}

int32_t KCP::Input(std::span<const uint8_t> data, size_t start, size_t len) {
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
        ParseUna(header.una);
        ShrinkBuf();
        switch (header.cmd) {
            case IKCP_CMD_ACK:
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
    if (acked) CountSkips(maxAck, maxAckTs);
    CountSndBuf();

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

void KCP::UpdateAck(int32_t rtt) {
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

void KCP::ShrinkBuf() {
    while (!snd_buf_.empty() && snd_buf_.front().placeholder) snd_buf_.pop_front();
    snd_una_ = snd_buf_.empty() ? snd_nxt_ : snd_buf_.front().sn;
}

void KCP::ParseUna(uint32_t una) {
    while (!snd_buf_.empty() && Diff(una, snd_buf_.front().sn) > 0) {
        if (!snd_buf_.front().placeholder) --sndUnacked_;
        snd_buf_.pop_front();
    }
}

void KCP::ParseAck(uint32_t sn) {
    // snd_una is the first sequence number in snd_buf (ShrinkBuf ran).
    if (Diff(sn, snd_una_) < 0 || Diff(sn, snd_nxt_) >= 0) return;
    Segment& segment = snd_buf_[sn - snd_una_];
    if (segment.placeholder) return;
    segment.placeholder = true;
    segment.data = Bytes(memory_);
    --sndUnacked_;
}

void KCP::CountSkips(uint32_t below, uint32_t ts) {
    // Skipped by a later segment sent with or after this one's last send: evidence of a loss, not of a
    // resend still on its way. One skip per Input, however many acknowledgements it holds.
    for (Segment& segment : snd_buf_) {
        if (Diff(segment.sn, below) >= 0) break;
        if (!segment.placeholder && Diff(ts, segment.ts) >= 0) ++segment.fastack;
    }
}

void KCP::ParseData(const KcpHeader& header, std::span<const uint8_t> data) {
    // Input took only rcv_nxt <= sn < rcv_nxt + rcv_wnd.
    const uint32_t place = header.sn - rcv_nxt_;
    Segment* segment = nullptr;
    if (rcv_buf_.empty() && place == 0 && rcv_queue_.size() < rcv_wnd_) {
        // The next segment with nothing waiting and room for it: straight where MoveReceived would put it.
        segment = &rcv_queue_.emplace_back(memory_);
        ++rcv_nxt_;
    } else {
        while (rcv_buf_.size() <= place) rcv_buf_.emplace_back(memory_).placeholder = true;
        segment = &rcv_buf_[place];
        if (!segment->placeholder) return;  // a duplicate
        segment->placeholder = false;
    }
    segment->frg = header.frg;
    segment->ts = header.ts;
    segment->sn = header.sn;
    CopyInto(segment->data, data);
    MoveReceived();
}

void KCP::MoveReceived() {
    while (!rcv_buf_.empty() && !rcv_buf_.front().placeholder && rcv_queue_.size() < rcv_wnd_) {
        rcv_queue_.push_back(std::move(rcv_buf_.front()));
        rcv_buf_.pop_front();
        ++rcv_nxt_;
    }
}

void KCP::AfterTake(bool wasFull) {
    MoveReceived();
    // The peer stopped sending when it heard the window was closed, so no acknowledgement of ours would tell
    // it the window has room again: a WINS in the next flush does.
    if (wasFull && rcv_queue_.size() < rcv_wnd_) probe_ |= IKCP_ASK_TELL;
}

int32_t KCP::PeekSize() const {
    if (rcv_queue_.empty()) return -1;
    const Segment& first = rcv_queue_.front();
    if (first.frg == 0) return static_cast<int32_t>(first.data.size());
    if (rcv_queue_.size() < size_t{first.frg} + 1) return -2;
    size_t length = 0;
    for (const Segment& segment : rcv_queue_) {
        length += segment.data.size();
        if (segment.frg == 0)
            return length > static_cast<size_t>(std::numeric_limits<int32_t>::max())
                       ? -2
                       : static_cast<int32_t>(length);
    }
    return -2;  // a peer's fragment numbers that never reach 0
}

template <typename Each>
void KCP::PopMessage(Each&& each) {
    for (bool last = false; !last;) {
        const Segment& segment = rcv_queue_.front();
        each(segment.data);
        last = segment.frg == 0;
        rcv_queue_.pop_front();
    }
}

int32_t KCP::PeekOneSize() const {
    return rcv_queue_.empty() ? -1 : static_cast<int32_t>(rcv_queue_.front().data.size());
}

std::optional<KCP::Bytes> KCP::Recv() {
    const int32_t size = PeekSize();
    if (size < 0) return std::nullopt;
    const bool wasFull = rcv_queue_.size() >= rcv_wnd_;
    std::optional<Bytes> message;
    if (rcv_queue_.front().frg == 0) {
        message.emplace(std::move(rcv_queue_.front().data));  // the segment's own array, no copy
        rcv_queue_.pop_front();
    } else {
        message.emplace(static_cast<size_t>(size), memory_);
        uint8_t* out = message->data();
        PopMessage([&](const Bytes& data) { out = Append(out, data); });
    }
    AfterTake(wasFull);
    return message;
}

int32_t KCP::Recv(std::span<uint8_t> buffer) {
    if (rcv_queue_.empty()) return -1;
    const int32_t size = PeekSize();
    if (size < 0) return -2;
    if (static_cast<size_t>(size) > buffer.size()) return -3;
    const bool wasFull = rcv_queue_.size() >= rcv_wnd_;
    uint8_t* out = buffer.data();
    PopMessage([&](const Bytes& data) { out = Append(out, data); });
    AfterTake(wasFull);
    return size;
}

int32_t KCP::RecvSingle(std::span<uint8_t> buffer) {
    if (rcv_queue_.empty()) return -1;
    if (PeekSize() < 0) return -2;
    const Segment& first = rcv_queue_.front();
    if (first.data.size() > buffer.size()) return -3;
    const bool wasFull = rcv_queue_.size() >= rcv_wnd_;
    const auto size = static_cast<int32_t>(first.data.size());
    std::copy(first.data.begin(), first.data.end(), buffer.begin());
    rcv_queue_.pop_front();
    AfterTake(wasFull);
    return size;
}

int32_t KCP::WaitSnd() const { return static_cast<int32_t>(sndUnacked_ + snd_queue_.size()); }

uint32_t KCP::WndUnused() const {
    return rcv_queue_.size() < rcv_wnd_ ? rcv_wnd_ - static_cast<uint32_t>(rcv_queue_.size()) : 0;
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
    }
    if (slap >= 0) {
        ts_flush_ += interval_;
        if (Diff(current_, ts_flush_) >= 0) ts_flush_ = current_ + interval_;
        Flush();
    }
}

uint32_t KCP::Check(uint32_t current) const {
    if (!updated_) return current;
    uint32_t flushAt = ts_flush_;
    const int32_t slap = Diff(current, flushAt);
    if (slap >= 10000 || slap < -10000) flushAt = current;
    if (Diff(current, flushAt) >= 0) return current;
    uint32_t wait = static_cast<uint32_t>(Diff(flushAt, current));
    for (const Segment& segment : snd_buf_) {
        if (segment.placeholder) continue;
        const int32_t untilResend = Diff(segment.resendts, current);
        if (untilResend <= 0) return current;
        wait = std::min(wait, static_cast<uint32_t>(untilResend));
    }
    return current + std::min(wait, interval_);
}

void KCP::Flush() {
    if (!updated_) return;
    size_t size = 0;
    const auto emit = [&] {
        if (size > 0) output_(std::span<const uint8_t>(buffer_.data(), size));
        size = 0;
    };
    // A datagram ends when the next piece would not fit into mtu. A segment queued before SetMtu shrank the
    // mtu may not fit even alone: it goes out by itself, in a buffer grown for it.
    const auto place = [&](const KcpHeader& header, std::span<const uint8_t> data) {
        const size_t need = KcpHeader::kSize + data.size();
        if (size + need > mtu_) emit();
        if (need > buffer_.size()) buffer_.resize(need);
        header.Write(buffer_.data() + size);
        std::copy(data.begin(), data.end(),
                  buffer_.begin() + static_cast<std::ptrdiff_t>(size + KcpHeader::kSize));
        size += need;
    };

    const uint32_t window = WndUnused();
    const auto wnd = static_cast<uint16_t>(std::min<uint32_t>(window, 0xFFFF));

    KcpHeader control;
    control.conv = conv_;
    control.cmd = IKCP_CMD_ACK;
    control.wnd = wnd;
    control.una = rcv_nxt_;
    for (const AckPair& ack : acklist_) {
        control.sn = ack.sn;
        control.ts = ack.ts;
        place(control, {});
    }
    acklist_.clear();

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
    control.sn = 0;
    control.ts = 0;
    if (probe_ & IKCP_ASK_SEND) {
        control.cmd = IKCP_CMD_WASK;
        place(control, {});
    }
    if (probe_ & IKCP_ASK_TELL) {
        control.cmd = IKCP_CMD_WINS;
        place(control, {});
    }
    probe_ = 0;

    uint32_t sendWindow = std::min(snd_wnd_, rmt_wnd_);
    if (nocwnd_ == 0) sendWindow = std::min(cwnd_, sendWindow);
    while (!snd_queue_.empty() && Diff(snd_nxt_, snd_una_ + sendWindow) < 0) {
        Segment& segment = snd_buf_.emplace_back(std::move(snd_queue_.front()));
        snd_queue_.pop_front();
        ++sndUnacked_;
        segment.ts = current_;
        segment.sn = snd_nxt_++;
        segment.resendts = current_;
        segment.rto = rx_rto_;
        segment.fastack = 0;
        segment.xmit = 0;
        segment.fastResends = 0;
    }
    CountSndBuf();

    const uint32_t resent = fastresend_ > 0 ? static_cast<uint32_t>(fastresend_) : 0xFFFFFFFF;
    const uint32_t rtomin = nodelay_ == 0 ? rx_rto_ >> 3 : 0;
    bool lost = false;
    bool change = false;
    for (Segment& segment : snd_buf_) {
        if (segment.placeholder) continue;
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
            segment.rto = std::min(segment.rto + (nodelay_ == 0 ? rx_rto_ : rx_rto_ / 2), IKCP_RTO_MAX);
            segment.resendts = current_ + segment.rto;
            lost = true;
        } else if (segment.fastack >= resent && segment.fastResends < kFastResendLimit) {
            needSend = true;
            ++segment.xmit;
            ++segment.fastResends;
            ++fastXmit_;
            segment.fastack = 0;
            segment.resendts = current_ + segment.rto;
            change = true;
        }
        if (!needSend) continue;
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
        place(header, segment.data);
    }
    emit();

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
    if (cwnd_ < 1) {
        cwnd_ = 1;
        incr_ = mss_;
    }
}

int32_t KCP::NoDelay(int32_t nodelay, int32_t interval, int32_t resend, int32_t nc) {
    if (nodelay > 0) {
        nodelay_ = static_cast<uint32_t>(nodelay);
        rx_minrto_ = IKCP_RTO_NDL;
    }
    if (interval >= 0) Interval(interval);
    if (resend >= 0) fastresend_ = resend;
    if (nc >= 0) nocwnd_ = nc;
    return 0;
}

int32_t KCP::WndSize(int32_t sndwnd, int32_t rcvwnd) {
    if (sndwnd > 0) snd_wnd_ = static_cast<uint32_t>(sndwnd);
    if (rcvwnd > 0) rcv_wnd_ = static_cast<uint32_t>(rcvwnd);
    return 0;
}

int32_t KCP::SetMtu(int32_t mtu) {
    if (mtu < 50) return -1;
    mtu_ = static_cast<uint32_t>(mtu);
    mss_ = mtu_ - IKCP_OVERHEAD;
    buffer_ = Bytes((mtu_ + IKCP_OVERHEAD) * kBufferDatagrams, memory_);
    return 0;
}

int32_t KCP::Interval(int32_t interval) {
    interval_ = Bound(10, static_cast<uint32_t>(std::max(interval, 0)), 5000);
    return 0;
}

}  // namespace game
