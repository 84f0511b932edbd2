/*
 * Turns JSON text into a checked, decoded node tree and builds game objects from it, whole or in
 * slices. Parse runs CheckNode over the document before Compile moves it into nodes, and wraps the
 * result in a Template whose closures share that one tree. Instantiate builds everything in a
 * single call; BeginInstantiate hands back a TemplateBuild whose Step is called until it answers
 * true, with the waking of the components as the last step. Both routes go through TreeWalk, which
 * asks ComponentRegistry for each component. The registry's map is shared between threads and is
 * read and written under FactoriesLock.
 */
#include "engine/core/Prefab.h"

#include <cstdlib>
#include <map>
#include <mutex>
#include <shared_mutex>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

using nlohmann::json;

namespace {

// Every program that can instantiate a template links this file (Template::Instantiate lives here), so the
// resource store reads "<path>.prefab" files wherever they can be used.
[[maybe_unused]] const bool kTreeReaderInstalled = (Resources::SetTreeReader(&Prefab::Parse), true);

// A function-local static is constructed on the first call, so a registration made during another
// file's static initialisation still finds a usable map. Callers hold FactoriesLock while they
// touch it.
std::map<std::string, ComponentRegistry::Factory>& Factories() {
    static std::map<std::string, ComponentRegistry::Factory> factories;
    return factories;
}

// Parsing runs on the resource store's reader threads too; types are registered on the main thread.
std::shared_mutex& FactoriesLock() {
    static std::shared_mutex lock;
    return lock;
}

// Stops at the first fault and leaves its path and reason in `error`. The root is depth 0, so
// level 64 is accepted and level 65 refused, which also bounds the recursion of Compile and Count
// over the same tree. Position, layer and the other plain fields are not checked here: Compile
// reads them, and a malformed one costs a log line at build time rather than the whole template.
bool CheckNode(const json& node, const std::string& where, std::string& error, int depth) {
    if (depth > 64) {
        error = where + ": nested too deeply";
        return false;
    }
    if (!node.is_object()) {
        error = where + ": an object is expected";
        return false;
    }
    if (node.contains("name") && !node["name"].is_string()) {
        error = where + ": \"name\" must be text";
        return false;
    }
    if (node.contains("components")) {
        if (!node["components"].is_array()) {
            error = where + ": \"components\" must be an array";
            return false;
        }
        for (const auto& c : node["components"]) {
            // The order of the tests matters: indexing a const JSON object with a missing key is
            // undefined, so contains has to pass before c["type"] is read.
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                error = where + ": every component needs a \"type\"";
                return false;
            }
            // A type has to be registered before a prefab that uses it is parsed, not merely
            // before it is built.
            if (!ComponentRegistry::Has(c["type"].get<std::string>())) {
                error = where + ": unknown component type \"" + c["type"].get<std::string>() + "\"";
                return false;
            }
        }
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) {
            error = where + ": \"children\" must be an array";
            return false;
        }
        size_t i = 0;
        for (const auto& child : node["children"]) {
            // A child without a usable name is identified by its index: under "Hut", the children
            // {"name": "Door"} and {} are reported as "Hut/Door" and "Hut/1".
            std::string childWhere = where + "/" + (child.is_object() && child.contains("name") && child["name"].is_string()
                                                        ? child["name"].get<std::string>()
                                                        : std::to_string(i));
            if (!CheckNode(child, childWhere, error, depth + 1)) return false;
            ++i;
        }
    }
    return true;
}

// A tree's description read once into the form instantiation walks: the node fields decoded, the components'
// fields kept as their readers take them. Shared by every instance; never changed after parsing.
struct Node {
    std::string name;
    std::string where;  // the path of names from the root, for log lines
    // An empty optional means the field was absent or malformed, and the new object then keeps its
    // own default.
    std::optional<Vector3> position, rotation, scale;
    std::optional<int> layer;
    std::optional<std::string> tag;
    bool active = true;
    std::string fieldError;  // a malformed node field, logged at each build as before
    // Type name and the component's whole JSON object, in the order they are added to the object.
    std::vector<std::pair<std::string, json>> components;
    std::vector<Node> children;
};

// Counts the node itself too, so a root with two leaf children gives 3.
size_t Count(const Node& node) {
    size_t n = 1;
    for (const Node& c : node.children) n += Count(c);
    return n;
}

// Moves the checked JSON into nodes, leaving `doc` emptied.
void Compile(json& doc, Node& node, const std::string& where) {
    // Relies on CheckNode having accepted `doc`: the component types and child arrays below are
    // read without further tests.
    node.where = where;
    std::string error;
    Vector3 v;
    // The readers also answer true for an absent field, so contains is what tells "read" from "not
    // there". Without it, a node with only a position would take that same vector, still in `v`,
    // as its rotation and scale.
    if (PrefabFields::ReadVector3(doc, "position", v, error) && doc.contains("position")) node.position = v;
    if (PrefabFields::ReadVector3(doc, "rotation", v, error) && doc.contains("rotation")) node.rotation = v;
    if (PrefabFields::ReadVector3(doc, "scale", v, error) && doc.contains("scale")) node.scale = v;
    int layer = 0;
    if (PrefabFields::ReadInt(doc, "layer", layer, error) && doc.contains("layer")) node.layer = layer;
    std::string tag;
    if (PrefabFields::ReadString(doc, "tag", tag, error) && doc.contains("tag")) node.tag = tag;
    node.fieldError = std::move(error);
    bool active = true;
    std::string unlogged;  // a malformed "active" leaves the object active, unlogged, as it always has
    if (PrefabFields::ReadBool(doc, "active", active, unlogged)) node.active = active;
    if (doc.contains("components")) {
        for (auto& fields : doc["components"]) {
            // The type is copied out before `fields` is moved from; the moved object still carries
            // its own "type" entry.
            std::string type = fields["type"].get<std::string>();
            node.components.emplace_back(std::move(type), std::move(fields));
        }
    }
    if (doc.contains("children")) {
        auto& children = doc["children"];
        node.children.resize(children.size());
        for (size_t i = 0; i < children.size(); ++i) {
            Node& child = node.children[i];
            // An unnamed child gets a real object name here, so its path in build-time log lines
            // ends in "GameObject" rather than in the index CheckNode uses.
            child.name = children[i].value("name", std::string("GameObject"));
            Compile(children[i], child, where + "/" + child.name);
        }
    }
}

// Runs as soon as an object is created, before its children and components exist, so component
// readers see the final local transform, layer and tag.
void ApplyFields(GameObject& object, const Node& node) {
    if (node.position) object.GetTransform().SetLocalPosition(*node.position);
    if (node.rotation) object.GetTransform().SetLocalEulerAngles(*node.rotation);
    if (node.scale) object.GetTransform().SetLocalScale(*node.scale);
    if (node.layer) object.SetLayer(*node.layer);
    if (node.tag) object.SetTag(*node.tag);
    if (!node.fieldError.empty()) Log::Error("Prefab " + node.where + ": " + node.fieldError);
}

void AddComponents(GameObject& object, const Node& node) {
    for (const auto& [type, fields] : node.components) {
        std::string why;
        // A refused component is logged and passed over; the remaining components and the rest of
        // the tree are still built.
        if (!ComponentRegistry::Add(type, object, fields, why)) {
            Log::Error("Prefab " + node.where + ": component " + type + " refused: " + why);
        }
    }
}

// Builds a tree a part at a time: children first, so a component's reader can find the objects it refers to
// by path; the caller's construction scope delays every Awake to the end. The root's own active flag is the
// caller's to apply.
class TreeWalk {
public:
    TreeWalk(std::shared_ptr<const Node> tree, GameObject& root) : tree_(std::move(tree)) {
        ApplyFields(root, *tree_);
        stack_.push_back({tree_.get(), Handle<GameObject>(&root), 0});
    }

    // Answers true when nothing is left to build, false when the quota is used up and another
    // child is due. The explicit stack replaces recursion so that the walk can pause between two
    // objects. With children A and B under the root and C under A, Step(2) makes A and C, adds the
    // components of C and then A, and stops before B; the next call makes B, then adds the
    // components of B and of the root.
    bool Step(size_t objects) {
        size_t made = 0;
        while (!stack_.empty()) {
            Frame& top = stack_.back();
            GameObject* object = top.object.Get();
            if (!object) return true;  // destroyed under the build: nothing left to build on
            if (top.next < top.node->children.size()) {
                if (made == objects) return false;
                const Node& childNode = top.node->children[top.next++];
                GameObject* child = GameObject::Create(childNode.name, object);
                ++made;
                ApplyFields(*child, childNode);
                // Pushing may move the frames, so `top` is not to be used after this; `childNode`
                // refers into the tree and stays valid.
                stack_.push_back({&childNode, Handle<GameObject>(child), 0});
                continue;
            }
            AddComponents(*object, *top.node);
            // The bottom frame is the root, whose active flag is left out here.
            if (stack_.size() > 1 && !top.node->active) object->SetActive(false);
            stack_.pop_back();
        }
        return true;
    }

private:
    struct Frame {
        const Node* node;
        Handle<GameObject> object;
        size_t next;
    };
    // Keeps the nodes alive for the raw pointers in the frames, even if the template itself is
    // released between steps.
    std::shared_ptr<const Node> tree_;
    std::vector<Frame> stack_;
};

}  // namespace

// Registering a name again replaces the earlier factory.
void ComponentRegistry::Register(const std::string& type, Factory factory) {
    std::unique_lock lock(FactoriesLock());
    Factories()[type] = std::move(factory);
}

bool ComponentRegistry::Has(const std::string& type) {
    std::shared_lock lock(FactoriesLock());
    return Factories().count(type) > 0;
}

// Returns a copy, so the caller can run or wrap it after the lock is released.
ComponentRegistry::Factory ComponentRegistry::Find(const std::string& type) {
    std::shared_lock lock(FactoriesLock());
    auto it = Factories().find(type);
    return it != Factories().end() ? it->second : Factory();
}

// Null means either an unknown type or a factory that refused the fields; `error` tells which. The
// lock covers only the lookup, because a factory that came back to the registry while it was held
// could deadlock.
Component* ComponentRegistry::Add(const std::string& type, GameObject& object, const json& fields,
                                  std::string& error) {
    const Factory* factory = nullptr;
    {
        std::shared_lock lock(FactoriesLock());
        auto it = Factories().find(type);
        if (it != Factories().end()) factory = &it->second;  // map nodes stay put; a reader may register
    }
    if (!factory) {
        error = "unknown component type";
        return nullptr;
    }
    return (*factory)(object, fields, error);
}

std::shared_ptr<Template> Prefab::Parse(std::string_view text, std::string& error) {
    // With exceptions turned off, malformed text comes back as a discarded value instead of a
    // throw.
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = "not valid JSON";
        return nullptr;
    }
    // value() throws on anything but an object, so a root of another kind skips it and is refused
    // by CheckNode next.
    const std::string rootName = doc.is_object() ? doc.value("name", std::string("GameObject")) : "";
    if (!CheckNode(doc, rootName, error, 0)) return nullptr;
    auto tree = std::make_shared<Node>();
    tree->name = rootName;
    Compile(doc, *tree, rootName);
    std::shared_ptr<const Node> shared = std::move(tree);
    auto build = [shared](GameObject& root) {
        // The largest size_t as quota never runs out, so a single Step walks the whole tree.
        TreeWalk(shared, root).Step(static_cast<size_t>(-1));
        if (!shared->active) root.SetActive(false);
    };
    // Unlike `build`, this does not apply the root's active flag but reports it through
    // `rootActive`, since the staged build keeps the root inactive until its last step.
    auto stage = [shared](GameObject& root, bool& rootActive) -> Template::PartBuilder {
        rootActive = shared->active;
        // Held by shared pointer so that copies of the returned function continue one walk instead
        // of each having a stack of its own.
        auto walk = std::make_shared<TreeWalk>(shared, root);
        return [walk](size_t objects) { return walk->Step(objects); };
    };
    auto templ = std::make_shared<Template>(rootName, std::move(build), std::move(stage));
    templ->SetObjectCount(Count(*shared));
    return templ;
}

namespace PrefabFields {

bool Has(const nlohmann::json& fields, const char* key) { return fields.contains(key); }

namespace {
// The constant false lets a reader report and fail in one return; for "layer" the text becomes:
// "layer" must be a whole number.
bool Bad(std::string& error, const char* key, const char* what) {
    error = std::string("\"") + key + "\" must be " + what;
    return false;
}
// May have written some of `out` before it fails, so the readers pass a local array and copy it
// only on success.
bool FloatArray(const json& value, size_t n, float* out) {
    if (!value.is_array() || value.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
    }
    return true;
}
}  // namespace

// The pattern of the readers below: an absent field is a success that leaves `out` alone, so
// callers preset their default, and a malformed one fails, also without touching `out`.
bool ReadFloat(const json& fields, const char* key, float& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_number()) return Bad(error, key, "a number");
    out = fields[key].get<float>();
    return true;
}

bool ReadInt(const json& fields, const char* key, int& out, std::string& error) {
    if (!fields.contains(key)) return true;
    // Tests the JSON number's kind, not its value: 3 is accepted, 3.0 is refused.
    if (!fields[key].is_number_integer()) return Bad(error, key, "a whole number");
    out = fields[key].get<int>();
    return true;
}

bool ReadBool(const json& fields, const char* key, bool& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_boolean()) return Bad(error, key, "true or false");
    out = fields[key].get<bool>();
    return true;
}

bool ReadString(const json& fields, const char* key, std::string& out, std::string& error) {
    if (!fields.contains(key)) return true;
    if (!fields[key].is_string()) return Bad(error, key, "text");
    out = fields[key].get<std::string>();
    return true;
}

bool ReadStrings(const json& fields, const char* key, std::vector<std::string>& out, std::string& error) {
    if (!fields.contains(key)) return true;
    const json& list = fields[key];
    if (!list.is_array()) {
        error = std::string("\"") + key + "\" must be a list of texts";
        return false;
    }
    std::vector<std::string> read;
    for (const auto& item : list) {
        if (!item.is_string()) {
            error = std::string("\"") + key + "\" must be a list of texts";
            return false;
        }
        read.push_back(item.get<std::string>());
    }
    out = std::move(read);
    return true;
}

bool ReadVector2(const json& fields, const char* key, Vector2& out, std::string& error) {
    if (!fields.contains(key)) return true;
    float v[2];
    if (!FloatArray(fields[key], 2, v)) return Bad(error, key, "[x, y]");
    out = {v[0], v[1]};
    return true;
}

bool ReadVector3(const json& fields, const char* key, Vector3& out, std::string& error) {
    if (!fields.contains(key)) return true;
    float v[3];
    if (!FloatArray(fields[key], 3, v)) return Bad(error, key, "[x, y, z]");
    out = {v[0], v[1], v[2]};
    return true;
}

bool ReadColor(const json& fields, const char* key, Color& out, std::string& error) {
    if (!fields.contains(key)) return true;
    const json& value = fields[key];
    float v[4];
    if (FloatArray(value, 4, v)) {
        out = {v[0], v[1], v[2], v[3]};
        return true;
    }
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        // Digits are checked beforehand because strtol would accept a sign or a space and stop
        // quietly at a bad character. "#ff8000" has 7 characters and gives 255, 128, 0 with alpha
        // 255; "#ff800080" has 9 and takes alpha 128 from position 7.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto byte = [&](size_t at) { return static_cast<int>(std::strtol(text.substr(at, 2).c_str(), nullptr, 16)); };
            out = Color::FromBytes(byte(1), byte(3), byte(5), text.size() == 9 ? byte(7) : 255);
            return true;
        }
    }
    return Bad(error, key, "\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a]");
}

}  // namespace PrefabFields

GameObject* Template::Instantiate(GameObject* parent) const {
    // Stays open until the return, so the root's active flag is already applied when the scope
    // ends.
    World::ConstructionScope scope;
    GameObject* root = GameObject::Create(rootName_, parent);
    if (build_) build_(*root);
    return root;
}

struct TemplateBuildState {
    // Copies, so the build does not depend on the template's lifetime.
    std::string rootName;
    Template::Builder build;
    Template::Stager stage;
    Handle<GameObject> parent;
    // A null handle alone cannot tell "no parent was given" from "the parent was destroyed"; Step
    // needs the difference.
    bool hasParent = false;
    Handle<GameObject> root;
    Template::PartBuilder part;
    // The active state the finished root should have, filled in by the stager.
    bool rootActive = true;
    std::vector<Handle<Component>> waiting;
    bool whole = false;  // every object built; the next step wakes them
};

// Creates no object yet; the root appears in the first Step.
std::unique_ptr<TemplateBuild> Template::BeginInstantiate(GameObject* parent) const {
    auto state = std::make_unique<TemplateBuildState>();
    state->rootName = rootName_;
    state->build = build_;
    state->stage = stage_;
    state->parent = Handle<GameObject>(parent);
    state->hasParent = parent != nullptr;
    return std::unique_ptr<TemplateBuild>(new TemplateBuild(std::move(state)));
}

TemplateBuild::TemplateBuild(std::unique_ptr<TemplateBuildState> state) : state_(std::move(state)) {}

// Dropping an unfinished build removes the partial tree; once done_ is set, the tree is no longer
// this object's to destroy.
TemplateBuild::~TemplateBuild() {
    if (done_) return;
    if (GameObject* root = state_->root.Get()) World::Instance().DestroyImmediate(root);
}

GameObject* TemplateBuild::Root() const { return state_->root.Get(); }

bool TemplateBuild::Whole() const { return done_ || state_->whole; }

// Answers true once there is nothing more to do. The root is not counted in `objects`: for a root
// with three leaf children and a quota of 2, the first call makes the root and two children, the
// second makes the last child, and the third wakes the tree and answers true.
bool TemplateBuild::Step(size_t objects) {
    if (done_) return true;
    TemplateBuildState& s = *state_;
    GameObject* parent = s.parent.Get();
    if (s.hasParent && !parent) {
        // The parent went while the tree was being built: so does the tree.
        done_ = true;
        return true;
    }
    // Without a stager the tree cannot be divided, so one call builds it all and `objects` has no
    // effect.
    if (!s.stage) {
        World::ConstructionScope scope;
        GameObject* root = GameObject::Create(s.rootName, parent);
        if (s.build) s.build(*root);
        s.root = Handle<GameObject>(root);
        done_ = true;
        return true;
    }
    if (!s.whole) {
        World::ConstructionScope scope;
        if (!s.root) {
            // A builder that is already set means the root was made in an earlier step, so a dead
            // handle here is a loss and not a first call.
            if (s.part) {
                done_ = true;  // the half-built root was destroyed
                return true;
            }
            GameObject* root = GameObject::Create(s.rootName, parent);
            // Keeps the unfinished tree inactive between steps.
            root->SetActive(false);
            s.root = Handle<GameObject>(root);
            s.part = s.stage(*root, s.rootActive);
        }
        // A quota of 0 would stop before the next child on each call and never finish, so it
        // counts as 1.
        s.whole = s.part(objects == 0 ? 1 : objects);
        // Each slice has its own scope, so its pending components are carried over to the waking
        // step.
        std::vector<Handle<Component>> kept = scope.Keep();
        s.waiting.insert(s.waiting.end(), std::make_move_iterator(kept.begin()), std::make_move_iterator(kept.end()));
        // The waking costs as much as a slice of building: a step of its own.
        return false;
    }
    done_ = true;
    World::ConstructionScope scope;
    scope.Adopt(std::move(s.waiting));
    // Activated while the scope is still open, so the root is in its final state before the
    // adopted components are released.
    if (GameObject* root = s.root.Get(); root && s.rootActive) root->SetActive(true);
    return true;
}

}  // namespace engine
