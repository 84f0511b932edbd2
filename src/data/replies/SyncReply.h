#pragma once

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "src/data/replies/NetBaseData.h"
#include "src/data/replies/NetReplyReader.h"
#include "src/data/store/JsonMapper.h"

namespace game {

// One server reply as the sync service reads it: the header texts and its member `data` of type T (a
// record, a list of records, or a text). `data` is absent when the reply carries none (a refusal) or when it
// does not read as T; `error` then says why. Pure; main thread.
template <class T>
struct SyncReply {
    std::string code;
    std::string success;
    std::optional<T> data;
    std::string error;

    // A success code with readable data: the only reply whose data may replace a cached record.
    bool Usable() const { return data && NetReplyReader::IsSuccessCode(code); }

    // Nullopt when the text is not a reply object. `whole`: `data` is the whole reply read as the record T,
    // not its member "data".
    static std::optional<SyncReply> Read(std::string_view text, JsonMapper::Mode mode, bool whole = false) {
        std::optional<NetBaseData> header = NetBaseData::Parse(text);
        if (!header) return std::nullopt;
        const nlohmann::json body = nlohmann::json::parse(text, nullptr, false);
        if (!body.is_object()) return std::nullopt;
        SyncReply reply;
        reply.code = header->code;
        reply.success = header->success;
        JsonMapper::Reader reader(body, mode);
        if (!whole && !reader.Has("data")) {
            reply.error = "no data";
            return reply;
        }
        T value{};
        if (whole) {
            MapWhole(reader, value);
        } else {
            MapData(reader, value);
        }
        if (reader.Ok()) {
            reply.data = std::move(value);
        } else {
            reply.error = reader.Error();
        }
        return reply;
    }

private:
    template <class R>
    static void MapWhole(JsonMapper::Reader& r, R& out) {
        if constexpr (requires { out.Map(r); }) {
            out.Map(r);
        } else {
            r.Refuse("data", "this reply is not read as a whole record");
        }
    }
    static void MapData(JsonMapper::Reader& r, std::string& out) { r.Field("data", out); }
    template <class R>
    static void MapData(JsonMapper::Reader& r, std::vector<R>& out) {
        r.Records("data", out);
    }
    template <class R>
    static void MapData(JsonMapper::Reader& r, R& out) {
        r.Record("data", out);
    }
};

}  // namespace game
