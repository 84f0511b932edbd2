#include "engine/net/Reachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <atomic>
#include <cctype>
#include <string>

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

}  // namespace

bool Reachability::IsReachable() {
    const int state = overrideState.load();
    if (state != 0) return state == 1;
    return AnyInterfaceUp();
}

void Reachability::SetFixedAnswer(bool reachable) { overrideState.store(reachable ? 1 : 2); }

void Reachability::ResetForTests() {
    overrideState.store(0);
    localOverride.store(0);
}

bool Reachability::IsLocalNetwork() {
    const int state = localOverride.load();
    if (state != 0) return state == 1;
    return AnyBroadcastInterfaceUp();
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
