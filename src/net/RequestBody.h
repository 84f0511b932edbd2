#pragma once

#include <span>
#include <string_view>

#include "src/net/VxForm.h"

namespace game {

// One server request body under construction and the relative path it is posted to, so each request names
// its path once. Besides its own fields a body carries player and build facts in the blocks the wire
// protocol fixes: the identity block of most requests and the shorter blocks a few build instead. Each fact
// is one field, except Signal ("signal_id" and "signal_token" under the once-only rule of
// HttpNetWork::signalSended). Main thread.
class RequestBody {
public:
    enum class Fact {
        CheckedUserId,  // "user_id" of the identity block: an empty id is logged and reported
        UserId,
        UserName,
        Version,
        Channel,
        PartnerChannel,  // "channel" of the payment partner's purchase
        Package,
        Branch,
        DeviceInfo,
        IpAddress,
        Adid,
        Idfa,
        GpsAdid,
        AdidOnce,  // the attribution ids under their once-per-run rule
        IdfaOnce,
        GpsAdidOnce,
        Timezone,
        Signal,
        Sex,
        Age,
        Email,
        ConnectionId,  // last: the table of fields is checked up to it
    };
    using Facts = std::span<const Fact>;
    static constexpr const char* kPartnerChannel = "Tovask";

    // The identity block, "user_id" first.
    static constexpr Fact kIdentity[] = {
        Fact::CheckedUserId, Fact::UserName,  Fact::Version, Fact::Channel,     Fact::Package, Fact::Branch,
        Fact::DeviceInfo,    Fact::IpAddress, Fact::Adid,    Fact::Idfa,        Fact::GpsAdid, Fact::Timezone,
        Fact::Signal,        Fact::Age,       Fact::Email,   Fact::ConnectionId};
    // Version and announcement: the build without the player.
    static constexpr Fact kBuild[] = {Fact::Channel,    Fact::Package,   Fact::Version, Fact::Branch,
                                      Fact::DeviceInfo, Fact::IpAddress, Fact::Timezone};
    static constexpr Fact kLogin[] = {Fact::UserName,    Fact::Version,    Fact::Channel,   Fact::Package,
                                      Fact::Branch,      Fact::DeviceInfo, Fact::IpAddress, Fact::Timezone,
                                      Fact::Signal,      Fact::Sex,        Fact::Age,       Fact::Email,
                                      Fact::ConnectionId};
    static constexpr Fact kInterstitial[] = {
        Fact::UserName,  Fact::Version,  Fact::Channel, Fact::Package, Fact::Branch, Fact::DeviceInfo,
        Fact::IpAddress, Fact::Timezone, Fact::Sex,     Fact::Age,     Fact::Email};
    static constexpr Fact kPartner[] = {Fact::UserId,         Fact::UserName,    Fact::Version,
                                        Fact::PartnerChannel, Fact::Package,     Fact::Branch,
                                        Fact::DeviceInfo,     Fact::IpAddress,   Fact::AdidOnce,
                                        Fact::IdfaOnce,       Fact::GpsAdidOnce, Fact::Timezone,
                                        Fact::Signal,         Fact::Sex,         Fact::Age,
                                        Fact::Email,          Fact::ConnectionId};
    // The order and challenge uploads; the career challenge list sends "version" before "connection_id".
    static constexpr Fact kShort[] = {Fact::UserId, Fact::ConnectionId, Fact::Version};
    static constexpr Fact kChallengeCareer[] = {Fact::UserId, Fact::Version, Fact::ConnectionId};

    explicit RequestBody(const char* path) : path(path) {}

    // Scalars as VxForm::AddField writes them.
    template <class V>
    RequestBody& Add(std::string_view key, const V& value) {
        form.AddField(key, value);
        return *this;
    }
    RequestBody& Put(Facts facts) {
        Put(form, facts, path);
        return *this;
    }
    RequestBody& Put(Fact fact) { return Put(Facts(&fact, 1)); }
    RequestBody& Identity() { return Put(kIdentity); }

    // Appends `facts` in their order. `url` only names the request in the report of a missing player id.
    static void Put(VxForm& form, Facts facts, std::string_view url);

    const char* path;
    VxForm form;
};

}  // namespace game
