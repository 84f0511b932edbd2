#pragma once

#include <optional>
#include <string>
#include <vector>

namespace game {

// The arguments of the native "pay" call, read back by the native side. Three forms by channel:
//   [sku, consumable]                           store with consumable flag
//   [sku, product name, description, amount]    amount in hundredths of the currency unit
//   [product record JSON, consumable]           the record's "id" member is the sku
struct PayRequest {
    enum class Form { SkuConsumable, SkuNameAmount, RecordConsumable };

    Form form = Form::SkuConsumable;
    std::string sku;
    std::string productName;
    std::string description;
    int amount = 0;
    bool consumable = true;
    std::string record;  // the JSON text of the record form

    // Null with `error` set when the arguments match none of the forms.
    static std::optional<PayRequest> Parse(const std::vector<std::string>& args, std::string& error);
};

}  // namespace game
