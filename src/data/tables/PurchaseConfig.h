#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"
#include "src/shell/util/GameUtil.h"

namespace game {

// One store product of the build's channel. Every field is text. `local_price`, `price_amount_micros` and
// `currencyCode` are filled at run time from the store; the fields after them are carried for the purchase
// flow.
struct PurchaseConfig {
    std::string user_id;
    std::string id;        // store product id, the key
    std::string kesta_id;  // product id at the KESTA channel partner
    std::string price;     // configured display price
    std::string local_price;
    std::string price_amount_micros;  // millionths of the currency unit, decimal
    std::string currencyCode;         // ISO 4217
    std::string name;
    std::string desc;
    std::string OwnCash;
    std::string order;
    std::string india_price;
    std::string token;

    void Map(JsonMapper::Reader& r) {
        r.Field("user_id", user_id).Field("id", id).Field("kesta_id", kesta_id).Field("price", price);
        r.Field("local_price", local_price).Field("price_amount_micros", price_amount_micros);
        r.Field("currencyCode", currencyCode).Field("name", name).Field("desc", desc);
        r.Field("OwnCash", OwnCash).Field("order", order).Field("india_price", india_price);
        r.Field("token", token);
    }

    // The store's price text, or the configured one while the store has not reported (empty or "null").
    const std::string& GetLocalPrice() const {
        return GameUtil::IsNullOrEmpty(local_price) ? price : local_price;
    }
    const std::string& GetPrice() const { return price; }
    std::string GetAmountMicrosPricePrice() const {
        return GameUtil::IsNullOrEmpty(price_amount_micros) ? std::string() : price_amount_micros;
    }
};

}  // namespace game
