#pragma once

#include <string>

namespace game {

// The store purchase a cash request verifies: what the store answered for the last successful purchase.
struct PurchaseNetData {
    std::string curPayOder;        // the store's order id
    std::string curPayIdentifier;  // the product id
};

}  // namespace game
