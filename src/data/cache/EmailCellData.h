#pragma once

#include <string>
#include <vector>

#include "src/data/cache/RewardData.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// One mail of the inbox. A link shows only with `have_link`: `link_type` 0 names a place in the game by
// `link_url` ("shop", "contact_us", "lucky_wheel", "super_wheel"), 1 a web address. `send_date` is shown as
// it came, `expiry_date` as a number.
struct EmailCellData {
    std::string id;
    std::string title;
    bool have_read = false;
    bool have_attachment = false;
    bool have_link = false;
    int link_type = 0;
    std::string link_show;
    std::string link_url;
    std::string send_date;
    int expiry_date = 0;
    std::string sender;
    std::string content;
    std::vector<RewardData> rewards;

    void Map(JsonMapper::Reader& r) {
        r.Field("id", id).Field("title", title).Field("have_read", have_read);
        r.Field("have_attachment", have_attachment).Field("have_link", have_link).Field("link_type", link_type);
        r.Field("link_show", link_show).Field("link_url", link_url).Field("send_date", send_date);
        r.Field("expiry_date", expiry_date).Field("sender", sender).Field("content", content);
        r.Records("rewards", rewards);
    }
};

}  // namespace game
