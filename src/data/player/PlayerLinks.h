#pragma once

#include <functional>
#include <string>

namespace game {

// What the data layer asks of the layers above it (the platform's analytics and device, the request road),
// through roads that start-up installs. A road not installed does nothing (and a question answers empty), so a
// record can be read and written without a platform. Main thread.
class PlayerLinks {
public:
    // Whether a player is logged in; the request road reads it as HttpNetWork::isLogin.
    static inline bool isLogin = false;

    static inline std::function<void(const std::string& role)> roleRoad;       // an attribution role event
    static inline std::function<void(const std::string& key)> milestoneRoad;   // an attribution event by key
    static inline std::function<void(const std::string& name)> firebaseRoad;   // an analytics milestone
    static inline std::function<void(int day)> loginDayRoad;                    // the n-th day's login event
    // A currency earned ("source") outside a purchase: currency, amount, item type, item id.
    static inline std::function<void(const std::string&, float, const std::string&, const std::string&)>
        earnedRoad;
    static inline std::function<void(bool)> testDeviceRoad;                     // the device is a test device
    static inline std::function<std::string()> deviceIdRoad;                    // the platform's device id
    static inline std::function<void()> spareCodesRoad;     // the spare verification codes are fetched
    static inline std::function<void()> loginAcceptedRoad;  // what runs once a login is accepted
    static inline std::function<void(const std::string& name, const std::string& value)> adCountRoad;
    // The store's price of a product: its text ("wait" while unknown), micro amount and currency code.
    struct StorePrice {
        std::string price, micros, currencyCode;
    };
    static inline std::function<StorePrice(const std::string& sku)> storePriceRoad;

    static void Role(const std::string& role) {
        if (roleRoad) roleRoad(role);
    }
    static void Milestone(const std::string& key) {
        if (milestoneRoad) milestoneRoad(key);
    }
    static void Firebase(const std::string& name) {
        if (firebaseRoad) firebaseRoad(name);
    }
    static void LoginDay(int day) {
        if (loginDayRoad) loginDayRoad(day);
    }
    static void Earned(const std::string& currency, float amount, const std::string& type, const std::string& id) {
        if (earnedRoad) earnedRoad(currency, amount, type, id);
    }
    static void TestDevice(bool test) {
        if (testDeviceRoad) testDeviceRoad(test);
    }
    static std::string DeviceId() { return deviceIdRoad ? deviceIdRoad() : std::string(); }
    static void SpareCodes() {
        if (spareCodesRoad) spareCodesRoad();
    }
    static void LoginAccepted() {
        if (loginAcceptedRoad) loginAcceptedRoad();
    }
    static void AdCount(const std::string& name, const std::string& value) {
        if (adCountRoad) adCountRoad(name, value);
    }
    static StorePrice Price(const std::string& sku) { return storePriceRoad ? storePriceRoad(sku) : StorePrice{}; }
};

}  // namespace game
