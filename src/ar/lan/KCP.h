#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <new>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

#include "src/ar/lan/KcpRing.h"

namespace game {

struct KcpHeader;

// A polymorphic allocator whose containers leave new elements of a trivial type unset when they grow
// (resize), as KCP::Bytes is always written over right after it is sized: a payload then costs one copy and
// no clearing. Otherwise it is the polymorphic allocator, resource and all.
template <typename T>
class UnsetPolymorphicAllocator : public std::pmr::polymorphic_allocator<T> {
    using Base = std::pmr::polymorphic_allocator<T>;

public:
    using Base::Base;
    UnsetPolymorphicAllocator() noexcept = default;
    UnsetPolymorphicAllocator(const Base& other) noexcept : Base(other) {}
    template <typename U>
    UnsetPolymorphicAllocator(const UnsetPolymorphicAllocator<U>& other) noexcept : Base(other.resource()) {}

    template <typename U>
    struct rebind {
        using other = UnsetPolymorphicAllocator<U>;
    };

    template <typename U, typename... Args>
    void construct(U* place, Args&&... args) {
        if constexpr (sizeof...(Args) == 0 && std::is_trivially_default_constructible_v<U>)
            ::new (static_cast<void*>(place)) U;
        else
            Base::construct(place, std::forward<Args>(args)...);
    }
    // A copied container takes the default resource, as with the polymorphic allocator.
    UnsetPolymorphicAllocator select_on_container_copy_construction() const { return {}; }
};

// The reliable, ordered, message-oriented transport to one peer: the KCP ARQ protocol (selective and
// cumulative acknowledgement, fast resend, no-delay mode, optional congestion window) with a big-endian wire
// format (KcpHeader) and an MTU of 2100 bytes.
//
// No threads and no clock of its own: the caller passes the time to Update and Check as 32-bit milliseconds,
// and every time difference is taken as a signed 32-bit difference, so the clock may wrap. One thread uses
// an engine; the only exception is canDelete, which any thread may read.
//
// Memory: everything the engine allocates (segments, queues, the output buffer, the messages Recv hands
// out) comes from the memory resource given at construction. Payloads are copied once on Send (into
// segments) and once on Input (out of the datagram), each as one block. The arrays of segments that are done
// with (acknowledged, or read by a copying Recv) are kept for the next segments, up to kSpareArrays of them,
// so a steady flow of messages does not go to the memory resource for every segment.
class KCP {
public:
    using Bytes = std::vector<uint8_t, UnsetPolymorphicAllocator<uint8_t>>;
    // Sends one datagram. Called from Update on the engine's thread; the bytes live only during the call, and
    // the call must not come back into this engine (Update walks its queues while it sends).
    using Output = std::function<void(std::span<const uint8_t> datagram)>;

    static constexpr uint32_t IKCP_RTO_NDL = 30;  // minimal resend time-out in no-delay mode
    static constexpr uint32_t IKCP_RTO_MIN = 100;
    static constexpr uint32_t IKCP_RTO_DEF = 200;
    static constexpr uint32_t IKCP_RTO_MAX = 60000;
    static constexpr uint8_t IKCP_CMD_PUSH = 81;  // data
    static constexpr uint8_t IKCP_CMD_ACK = 82;
    static constexpr uint8_t IKCP_CMD_WASK = 83;  // window probe (ask)
    static constexpr uint8_t IKCP_CMD_WINS = 84;  // window size (tell)
    static constexpr uint32_t IKCP_ASK_SEND = 1;
    static constexpr uint32_t IKCP_ASK_TELL = 2;
    static constexpr uint32_t IKCP_WND_SND = 32;
    static constexpr uint32_t IKCP_WND_RCV = 32;
    static constexpr uint32_t IKCP_MTU_DEF = 2100;
    static constexpr uint32_t IKCP_ACK_FAST = 3;
    static constexpr uint32_t IKCP_INTERVAL = 100;
    static constexpr uint32_t IKCP_OVERHEAD = 24;
    static constexpr uint32_t IKCP_DEADLINK = 10;
    static constexpr uint32_t IKCP_THRESH_INIT = 2;
    static constexpr uint32_t IKCP_THRESH_MIN = 2;
    static constexpr uint32_t IKCP_PROBE_INIT = 7000;
    static constexpr uint32_t IKCP_PROBE_LIMIT = 120000;
    static constexpr uint32_t kMaxFragments = 255;  // frg is one byte
    // A segment is fast-resent at most this many times; after that only its time-out resends it. An Input
    // counts at most one skip for a segment, from the acknowledgement of its highest sequence number, and
    // only when that segment went out with or after this one's last send: so a segment whose resend is still
    // on its way is not resent again and again for the acknowledgements its first loss let through.
    static constexpr uint32_t kFastResendLimit = 5;
    // The output buffer holds this many datagrams of mtu + 24 bytes, the published protocol's size. A flush
    // writes one datagram at a time and sends it before it starts the next, so the buffer never holds more
    // than mtu bytes (or one oversized segment, below); a buffer of 2600 datagrams, 5.5 MB an engine, would
    // only take memory.
    static constexpr uint32_t kBufferDatagrams = 3;
    // Payload arrays kept for reuse: a flush's worth of acknowledged segments at the session's rates, and at
    // most 128 x mss bytes an engine (their list takes 4 KB once the engine has carried data).
    static constexpr size_t kSpareArrays = 128;

    KCP(uint32_t conv, Output output, std::pmr::memory_resource* memory = std::pmr::get_default_resource());
    KCP(const KCP&) = delete;
    KCP& operator=(const KCP&) = delete;

    // Queues one message (copied). 0; -1 for an empty message; -2 when it needs more than 255 fragments or
    // more fragments than the receive window (rcv_wnd) holds, and then nothing is queued. A message is
    // handed out only once all its fragments are in the peer's receive queue, which holds rcv_wnd segments:
    // the peer's window is taken to be this engine's, as every engine of a link is set up alike.
    int32_t Send(std::span<const uint8_t> bytes);

    // Feeds the segments in `len` bytes of `data` from `start`. 0 when done (also for fewer than 24 bytes);
    // -1 for a segment of another conversation, -2 for a segment whose data runs past the end (or a range
    // outside `data`), -3 for an unknown command. Reading stops at the bad segment; what the segments before
    // it gave stays.
    int32_t Input(std::span<const uint8_t> data, size_t start, size_t len);
    int32_t Input(std::span<const uint8_t> data);

    // Moves the clock to `current` and flushes when a flush is due (every `interval` ms).
    void Update(uint32_t current);
    // When Update should next be called: `current` when it is due now, else at most `interval` ahead.
    uint32_t Check(uint32_t current) const;

    // The next whole message, or none. A message of one segment is handed out as that segment's own array.
    std::optional<Bytes> Recv();
    // The next whole message copied into `buffer`: its length; -1 nothing queued, -2 incomplete, -3 too
    // small.
    int32_t Recv(std::span<uint8_t> buffer);
    // Only the first segment of the next message, copied and removed; the codes of Recv(buffer).
    int32_t RecvSingle(std::span<uint8_t> buffer);
    // Length of the next whole message; -1 when nothing is queued, -2 while its fragments are incomplete.
    int32_t PeekSize() const;
    // Length of the first queued segment; -1 when nothing is queued.
    int32_t PeekOneSize() const;

    // No sent segment awaits its acknowledgement (messages not yet sent do not count). Any thread.
    bool canDelete() const { return sndBufCount_.load(std::memory_order_acquire) == 0; }
    // An Update would have something to do: messages to send, segments awaiting acknowledgement,
    // acknowledgements owed, or a window to ask or tell (a WINS segment answers a WASK and tells the peer
    // that a full receive queue has room again). An engine without work may go un-updated until new
    // traffic; its first Update then flushes at once.
    bool HasWork() const { return !snd_.empty() || !acklist_.empty() || probe_ != 0 || rmt_wnd_ == 0; }
    // Segments sent and awaiting acknowledgement plus those not sent yet.
    int32_t WaitSnd() const;

    // Each argument below 0 keeps its setting: nodelay > 0 turns no-delay mode on (minimal time-out 30 ms);
    // interval in ms, bounded to 10..5000; resend: fast resend after that many skipping acknowledgements
    // (0 off); nc 1: no congestion window. 0.
    int32_t NoDelay(int32_t nodelay, int32_t interval, int32_t resend, int32_t nc);
    // Send and receive windows in segments; values of 0 or less keep the setting. 0.
    int32_t WndSize(int32_t sndwnd, int32_t rcvwnd);
    // -1 below 50 bytes; else a new output buffer. 0.
    int32_t SetMtu(int32_t mtu);
    int32_t Interval(int32_t interval);

    // State, read-only, with the protocol's names.
    uint32_t conv() const { return conv_; }
    uint32_t mtu() const { return mtu_; }
    uint32_t mss() const { return mss_; }
    uint32_t state() const { return state_; }
    uint32_t snd_una() const { return snd_una_; }
    uint32_t snd_nxt() const { return snd_nxt_; }
    uint32_t rcv_nxt() const { return rcv_nxt_; }
    uint32_t ssthresh() const { return ssthresh_; }
    int32_t rx_srtt() const { return rx_srtt_; }
    int32_t rx_rttval() const { return rx_rttval_; }
    uint32_t rx_rto() const { return rx_rto_; }
    uint32_t rx_minrto() const { return rx_minrto_; }
    uint32_t snd_wnd() const { return snd_wnd_; }
    uint32_t rcv_wnd() const { return rcv_wnd_; }
    uint32_t rmt_wnd() const { return rmt_wnd_; }
    uint32_t cwnd() const { return cwnd_; }
    uint32_t probe() const { return probe_; }
    uint32_t current() const { return current_; }
    uint32_t interval() const { return interval_; }
    uint32_t ts_flush() const { return ts_flush_; }
    uint32_t xmit() const { return xmit_; }           // resends at a time-out
    uint32_t fast_xmit() const { return fastXmit_; }  // fast resends
    uint32_t nodelay() const { return nodelay_; }
    bool updated() const { return updated_; }
    uint32_t ts_probe() const { return ts_probe_; }
    uint32_t probe_wait() const { return probe_wait_; }
    int32_t fastresend() const { return fastresend_; }
    uint32_t dead_link() const { return dead_link_; }
    int32_t nocwnd() const { return nocwnd_; }
    size_t bufferSize() const { return buffer_.size(); }

private:
    // A data segment. Its conv, cmd, wnd and una are the engine's when it is sent, so only what differs
    // from segment to segment is kept; a received segment uses sn, frg and data.
    struct Segment {
        explicit Segment(std::pmr::memory_resource* memory) : data(memory) {}
        uint32_t sn = 0;
        uint32_t ts = 0;  // of its last send
        uint32_t resendts = 0;
        uint32_t rto = 0;
        uint32_t fastack = 0;
        uint32_t xmit = 0;
        uint8_t frg = 0;
        uint8_t fastResends = 0;
        // Holds the place of a sequence number whose segment is not here: acknowledged (in snd_buf, its data
        // gone) or not received yet (in rcv_buf).
        bool placeholder = false;
        Bytes data;
    };
    struct AckPair {
        uint32_t sn;
        uint32_t ts;
    };
    // What a flush needs to know of kBlockSegments consecutive sequence numbers of snd_buf.
    struct ResendBlock {
        uint32_t earliest = 0;  // no resend time of the block's segments is earlier
        bool waiting = false;   // earliest holds: the block has segments sent and not acknowledged
        bool fastDue = false;   // one of them may have skips enough for a fast resend
    };
    static constexpr uint32_t kBlockSegments = 64;

    static int32_t Diff(uint32_t later, uint32_t earlier) { return static_cast<int32_t>(later - earlier); }

    void Flush();
    uint32_t WndUnused() const;
    void UpdateAck(int32_t rtt);
    void ShrinkBuf();
    void ParseUna(uint32_t una);
    void ParseAck(uint32_t sn);
    void CountSkips(uint32_t below, uint32_t ts);
    void ParseData(const KcpHeader& header, std::span<const uint8_t> data);
    void MoveReceived();  // continuing segments from rcv_buf to rcv_queue
    void PopReceived() {  // the first segment of rcv_queue
        rcv_.pop_front();
        --rcvQueue_;
    }
    // Takes the segments of the next message (whole, as PeekSize found it) off rcv_queue, first to last.
    template <typename Each>
    void PopMessage(Each&& each);
    void AfterTake(bool wasFull);
    // The payload array of a segment that is done with, kept for a later segment's; and one for `bytes`.
    void Recycle(Bytes&& data);
    void CopyIntoSegment(Segment& segment, std::span<const uint8_t> bytes);
    void CountSndBuf() { sndBufCount_.store(sndUnacked_, std::memory_order_release); }
    ResendBlock& BlockOf(uint32_t sn) { return blocks_[(sn - blockBase_) / kBlockSegments]; }

    std::pmr::memory_resource* memory_;
    uint32_t conv_;
    uint32_t mtu_ = IKCP_MTU_DEF;
    uint32_t mss_ = IKCP_MTU_DEF - IKCP_OVERHEAD;
    // Stays 0, and dead_link_ has no effect: a segment sent that many times on a lossy link is no sign of a
    // dead link, and the engine never gives up by itself.
    uint32_t state_ = 0;
    uint32_t snd_una_ = 0;
    uint32_t snd_nxt_ = 0;
    uint32_t rcv_nxt_ = 0;
    uint32_t ssthresh_ = IKCP_THRESH_INIT;
    int32_t rx_rttval_ = 0;
    int32_t rx_srtt_ = 0;
    uint32_t rx_rto_ = IKCP_RTO_DEF;
    uint32_t rx_minrto_ = IKCP_RTO_MIN;
    uint32_t snd_wnd_ = IKCP_WND_SND;
    uint32_t rcv_wnd_ = IKCP_WND_RCV;
    uint32_t rmt_wnd_ = IKCP_WND_RCV;
    uint32_t cwnd_ = 0;
    uint32_t probe_ = 0;
    uint32_t current_ = 0;
    uint32_t interval_ = IKCP_INTERVAL;
    uint32_t ts_flush_ = IKCP_INTERVAL;
    uint32_t xmit_ = 0;
    uint32_t nodelay_ = 0;
    bool updated_ = false;
    uint32_t ts_probe_ = 0;
    uint32_t probe_wait_ = 0;
    uint32_t incr_ = 0;
    int32_t fastresend_ = 0;
    int32_t nocwnd_ = 0;
    uint32_t dead_link_ = IKCP_DEADLINK;
    uint32_t fastXmit_ = 0;

    // snd_buf and rcv_buf hold consecutive sequence numbers from snd_una and from rcv_nxt on, so a segment's
    // place is its sn less that, and a segment acknowledged or received out of order costs no search and no
    // shifting: placeholders fill the gaps, and leave when they reach the front (snd_buf) or are filled
    // (rcv_buf, which ends with a segment).
    // snd_ holds snd_buf (its first sndBuf_ segments) and then snd_queue, so a flush sends a queued segment
    // by counting it into snd_buf, without moving it.
    KcpRing<Segment> snd_;
    size_t sndBuf_ = 0;
    size_t sndUnacked_ = 0;  // segments in snd_buf that are no placeholders
    // rcv_ likewise holds rcv_queue (its first rcvQueue_ segments) and then rcv_buf.
    KcpRing<Segment> rcv_;
    size_t rcvQueue_ = 0;
    std::pmr::vector<AckPair> acklist_;
    Bytes buffer_;
    std::pmr::vector<Bytes> spare_;
    // A flush looks at the segments it sent before only in the blocks of kBlockSegments sequence numbers
    // where one may be due for a resend: a time-out at or after the block's earliest (never later than the
    // earliest of its segments), or enough skips counted for a fast resend. blocks_ covers snd_buf from the
    // block that starts at blockBase_.
    KcpRing<ResendBlock> blocks_;
    uint32_t blockBase_ = 0;
    std::atomic<size_t> sndBufCount_{0};  // sndUnacked_ for canDelete's readers on other threads
    Output output_;
};

}  // namespace game
