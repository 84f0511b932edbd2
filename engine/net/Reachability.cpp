#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <string>
#include <thread>

namespace engine {
namespace {

// 0: ask the machine, 1: reachable, 2: not reachable.
std::atomic<int> overrideState{0};
std::atomic<int> localOverride{0};  // the same for the local network

bool AnyBroadcastInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        if (!it->ifa_addr || !(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        found = it->ifa_addr->sa_family == AF_INET && (it->ifa_flags & IFF_BROADCAST);
    }
    freeifaddrs(list);
    return found;
}

bool AnyInterfaceUp() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* it = list; it && !found; it = it->ifa_next) {
        if (!it->ifa_addr || !(it->ifa_flags & IFF_UP) || (it->ifa_flags & IFF_LOOPBACK)) continue;
        const int family = it->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

// The machine's answer, asked again once it is older than a second: a listing of the interfaces costs
// 0.1-0.3 ms of system calls, and the main thread asks at every reply. Only the first answer is waited for;
// an old one is given while a thread of its own asks again, so no frame pays for the listing.
class CachedAnswer {
public:
    explicit CachedAnswer(bool (*ask)()) : ask_(ask) {}
    bool Get() {
        const long long now = Now();
        const long long at = askedAt_.load();
        if (at == 0) {
            Store(ask_());
        } else if (now - at >= kMaxAge && !refreshing_.exchange(true)) {
            std::thread([this] {
                Store(ask_());
                refreshing_.store(false);
            }).detach();
        }
        return answer_.load();
    }
    void Forget() { askedAt_.store(0); }

private:
    static long long Now() { return std::chrono::steady_clock::now().time_since_epoch().count(); }
    void Store(bool answer) {
        answer_.store(answer);
        askedAt_.store(Now());
    }

    static constexpr long long kMaxAge =
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(1)).count();
    bool (*ask_)();
    std::atomic<long long> askedAt_{0};
    std::atomic<bool> answer_{false};
    std::atomic<bool> refreshing_{false};
};

CachedAnswer& InterfaceUp() {
    static CachedAnswer answer(AnyInterfaceUp);
    return answer;
}

CachedAnswer& BroadcastInterfaceUp() {
    static CachedAnswer answer(AnyBroadcastInterfaceUp);
    return answer;
}

}  // namespace

bool Reachability::IsReachable() {
    const int state = overrideState.load();
    if (state != 0) return state == 1;
    return InterfaceUp().Get();
}

void Reachability::SetFixedAnswer(bool reachable) { overrideState.store(reachable ? 1 : 2); }

void Reachability::ResetForTests() {
    overrideState.store(0);
    localOverride.store(0);
    InterfaceUp().Forget();
    BroadcastInterfaceUp().Forget();
}

bool Reachability::IsLocalNetwork() {
    const int state = localOverride.load();
    if (state != 0) return state == 1;
    return BroadcastInterfaceUp().Get();
}

void Reachability::SetFixedLocalNetwork(bool local) { localOverride.store(local ? 1 : 2); }

bool Reachability::Overridden() { return overrideState.load() != 0; }

bool Reachability::IsLoopbackHost(std::string_view host) {
    std::string lower(host);
    for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "localhost" || lower == "::1") return true;
    in_addr v4{};
    if (inet_pton(AF_INET, lower.c_str(), &v4) == 1) return (ntohl(v4.s_addr) >> 24) == 127;
    return false;
}

}  // namespace engine
