/*
 * Cuts one named node out of the home window's prefab JSON and instantiates it alone, so a test
 * gets that part without building the whole window.
 */
#include "tests/support/HomeLayout.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace testing_support {

namespace {

// Searches depth-first, a node before its children, so the first of several equal names wins. The
// result points into `node`, which must outlive it.
const nlohmann::json* FindNode(const nlohmann::json& node, const std::string& name) {
    if (node.value("name", "") == name) return &node;
    if (!node.contains("children")) return nullptr;
    for (const nlohmann::json& child : node["children"])
        if (const nlohmann::json* found = FindNode(child, name)) return found;
    return nullptr;
}

}  // namespace

engine::GameObject* BuildHomeLayoutPart(const std::string& name, engine::GameObject* parent) {
    std::ifstream in(engine::Resources::Root() + "/UIWindow/HomeWindow.prefab");
    // A file that cannot be opened reads as empty text, which fails to parse and ends in the same
    // test failure as a missing part.
    const nlohmann::json home =
        nlohmann::json::parse(std::string(std::istreambuf_iterator<char>(in), {}), nullptr, false);
    const nlohmann::json* part = home.is_discarded() ? nullptr : FindNode(home, name);
    EXPECT_NE(part, nullptr) << "the home layout has no " << name;
    if (!part) return nullptr;
    // Only the part's own flag is changed, on a copy; its children keep theirs.
    nlohmann::json shown = *part;
    shown["active"] = true;
    std::string error;
    auto templ = engine::Prefab::Parse(shown.dump(), error);
    EXPECT_NE(templ, nullptr) << error;
    if (!templ) return nullptr;
    if (!parent) {
        engine::GameObject* root = engine::GameObject::Find("uiroot");
        engine::GameObject* normal = root ? root->FindChild("normal") : nullptr;
        parent = normal ? normal : root;
    }
    return templ->Instantiate(parent);
}

}  // namespace testing_support
