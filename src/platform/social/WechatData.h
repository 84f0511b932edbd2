#pragma once

#include <string>

#include "src/data/store/JsonMapper.h"

namespace game {

// The stored WeChat login. In memory the tokens are plain; in "wechat.txt" they are sealed
// (WechatTokenStore).
struct WechatData {
    std::string code;
    std::string access_token;
    std::string refresh_token;
    std::string openid;
    std::string nickname;
    std::string headimgurl;
    std::string headimgpath;  // data-folder path of the saved head picture

    void Map(JsonMapper::Reader& r) {
        r.Field("code", code)
            .Field("access_token", access_token)
            .Field("refresh_token", refresh_token)
            .Field("openid", openid)
            .Field("nickname", nickname)
            .Field("headimgurl", headimgurl)
            .Field("headimgpath", headimgpath);
    }
};

}  // namespace game
