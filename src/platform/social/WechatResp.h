#pragma once

#include <string>
#include <vector>

#include "src/data/store/JsonMapper.h"

namespace game {

// Answers of the WeChat web API, read with the plain mapping. `errcode` 0 is a success; an answer that
// names no error code is one.
struct BaseResp {
    int errcode = 0;
    std::string errmsg;

    void MapBase(JsonMapper::Reader& r) { r.Field("errcode", errcode).Field("errmsg", errmsg); }
};

// One request's outcome: `errcode` 200 with the body in `content`, 500 for a network failure, or the HTTP
// status; `errmsg` is then the translated "Connection error".
struct WechatResp : BaseResp {
    std::string content;
};

struct AccessTokenResp : BaseResp {
    std::string access_token;
    std::string refresh_token;
    std::string openid;
    std::string scope;
    int expires_in = 0;

    void Map(JsonMapper::Reader& r) {
        MapBase(r);
        r.Field("access_token", access_token)
            .Field("refresh_token", refresh_token)
            .Field("openid", openid)
            .Field("scope", scope)
            .Field("expires_in", expires_in);
    }
};

struct UserInfoResp : BaseResp {
    std::string openid;
    std::string nickname;
    int sex = 0;
    std::string province;
    std::string city;
    std::string country;
    std::string headimgurl;
    std::string unionid;
    std::vector<std::string> privilege;

    void Map(JsonMapper::Reader& r) {
        MapBase(r);
        r.Field("openid", openid)
            .Field("nickname", nickname)
            .Field("sex", sex)
            .Field("province", province)
            .Field("city", city)
            .Field("country", country)
            .Field("headimgurl", headimgurl)
            .Field("unionid", unionid)
            .Field("privilege", privilege);
    }
};

}  // namespace game
