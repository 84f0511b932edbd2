#pragma once

#include <string>

namespace game {

// One image request: the owner's key for it (a player id, say) and the image address. Fixed once made.
class TextureDownloadUnit {
public:
    TextureDownloadUnit(std::string id, std::string path) : id_(std::move(id)), path_(std::move(path)) {}
    const std::string& id() const { return id_; }
    const std::string& path() const { return path_; }

private:
    std::string id_;
    std::string path_;
};

}  // namespace game
