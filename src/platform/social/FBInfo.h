#pragma once

#include <optional>
#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The social graph's profile answer ("<id>?fields=id,name,picture"), read with the plain mapping. The three
// records only ever travel together, so they share this header.
struct FBPictureInfo {
    int height = 0;
    int width = 0;
    bool is_silhouette = false;
    std::string url;

    void Map(JsonMapper::Reader& r) {
        r.Field("height", height)
            .Field("width", width)
            .Field("is_silhouette", is_silhouette)
            .Field("url", url);
    }
};

struct FBPicture {
    std::optional<FBPictureInfo> data;  // absent when the answer has no "data"

    void Map(JsonMapper::Reader& r) {
        if (!r.Has("data")) return;
        FBPictureInfo info;
        r.Record("data", info);
        if (r.Ok()) data = std::move(info);
    }
};

struct FBInfo {
    std::string id;
    std::string name;
    std::optional<FBPicture> picture;  // absent when the answer has no "picture"

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("name", name);
        if (!r.Has("picture")) return;
        FBPicture read;
        r.Record("picture", read);
        if (r.Ok()) picture = std::move(read);
    }
};

}  // namespace game
