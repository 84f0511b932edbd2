#pragma once

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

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
    Template(std::string rootName, Builder build) : rootName_(std::move(rootName)), build_(std::move(build)) {}

    GameObject* Instantiate(GameObject* parent = nullptr) const;
    const std::string& RootName() const { return rootName_; }

private:
    std::string rootName_;
    Builder build_;
};

}  // namespace engine
