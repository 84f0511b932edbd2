#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The server announcement of the login window.
struct AnnouncementData {
    bool show_announcement = false;
    bool stop_server = false;
    std::string content;

    void Map(JsonMapper::Reader& r) {
        r.Field("show_announcement", show_announcement).Field("stop_server", stop_server);
        r.Field("content", content);
    }
};

}  // namespace game
