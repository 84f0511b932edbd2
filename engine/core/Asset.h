#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;
class TemplateBuild;
struct TemplateBuildState;

// Something the resource store hands out by path.
class Asset {
public:
    virtual ~Asset() = default;
    const std::string& Path() const { return path_; }
    void SetPath(std::string path) { path_ = std::move(path); }

private:
    std::string path_;
};

class TextAsset : public Asset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// A registered builder of an object tree (a window, a cell, a controller). Instantiating runs the builder on a
// new root made under `parent`; the builder sets the root's local pose, which is kept. Awake of the new
// components runs once the whole tree is built.
class Template : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;
    // A builder that can stop and go on, for trees too large to build in one frame. Given the root, it answers
    // the function that builds up to `objects` more objects below it on each call and answers true once the
    // tree is whole; `rootActive` takes the root's own active flag, which that function leaves alone.
    using PartBuilder = std::function<bool(size_t objects)>;
    using Stager = std::function<PartBuilder(GameObject& root, bool& rootActive)>;
    Template(std::string rootName, Builder build, Stager stage = nullptr)
        : rootName_(std::move(rootName)), build_(std::move(build)), stage_(std::move(stage)) {}

    GameObject* Instantiate(GameObject* parent = nullptr) const;
    // An instance built over frames (see TemplateBuild); a template without a stager builds in the first step.
    std::unique_ptr<TemplateBuild> BeginInstantiate(GameObject* parent = nullptr) const;
    const std::string& RootName() const { return rootName_; }
    // Objects an instance has, root included; 0 when the builder is code that does not say.
    size_t ObjectCount() const { return objectCount_; }
    void SetObjectCount(size_t count) { objectCount_ = count; }

private:
    std::string rootName_;
    Builder build_;
    Stager stage_;
    size_t objectCount_ = 0;
};

// An instantiation spread over frames. Until the last part is built the root is inactive and no Awake or
// OnEnable of the new components has run; the last step runs them in the order one-frame instantiation does.
// A build dropped before it is whole destroys what it made. Main thread only.
class TemplateBuild {
public:
    ~TemplateBuild();
    TemplateBuild(const TemplateBuild&) = delete;
    TemplateBuild& operator=(const TemplateBuild&) = delete;

    // Builds up to `objects` more objects (at least one); once the tree is whole, the next step wakes it. True
    // once the tree is whole and awake.
    bool Step(size_t objects);
    bool Done() const { return done_; }
    // Every object built: the next step is the waking.
    bool Whole() const;
    // The root; null once it was destroyed. Before Done it is inactive and half built.
    GameObject* Root() const;

private:
    friend class Template;
    explicit TemplateBuild(std::unique_ptr<TemplateBuildState> state);
    std::unique_ptr<TemplateBuildState> state_;
    bool done_ = false;
};

}  // namespace engine
