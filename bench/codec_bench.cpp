#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <random>
#include <string>

#include "bench/SideBySide.h"
#include "engine/core/Log.h"
#include "src/net/NetMsgHelper.h"

namespace {

// A reply body of about `bytes` bytes shaped like the server's: rows of short members with ids and numbers,
// so it compresses as real traffic does (about 3:1), not as a run of one letter would.
std::string ReplyBody(size_t bytes) {
    std::mt19937 random(static_cast<unsigned>(bytes));
    std::uniform_int_distribution<int> digit(0, 9);
    auto digits = [&](int count) {
        std::string text;
        for (int i = 0; i < count; ++i) text += static_cast<char>('0' + digit(random));
        return text;
    };
    std::string body = R"({"code":"200","success":"true","data":{"rank":[)";
    while (body.size() < bytes) {
        body += R"({"user_id":"u-)" + digits(8) + R"(","user_name":"Player )" + digits(4) + R"(","score":")" +
                digits(5) + R"(","country":"DE","head_id":")" + digits(1) + R"(","facebook_id":")" +
                digits(15) + R"("},)";
    }
    body.resize(bytes - 3);
    body += "]}}";
    return body;
}

void Fail(benchmark::State& state, const char* why) { state.SkipWithError(why); }

// The body codec both ways: gzip, scramble and wire Base64, and back.
void BM_BodyCodec(benchmark::State& state) {
    engine::Log::SetConsole(false);
    game::NetMsgHelper::SetKey(std::string(64, 'k') + "benchmark key, never a real one");
    const std::string body = ReplyBody(static_cast<size_t>(state.range(0)));
    if (game::NetMsgHelper::DecodeBody(game::NetMsgHelper::EncodeBody(body, true), true) != body)
        return Fail(state, "the codec does not give the body back");
    for (auto _ : state) {
        std::string wire = game::NetMsgHelper::EncodeBody(body, true);
        auto back = game::NetMsgHelper::DecodeBody(wire, true);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_BodyCodec)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

// Plain zlib on the same bytes at the same level and framing: one deflate into a buffer of deflateBound
// bytes, one inflate into a buffer of the known size. The floor the codec is measured against.
void BM_PlainZlib(benchmark::State& state) {
    const std::string body = ReplyBody(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        z_stream deflater{};
        if (deflateInit2(&deflater, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY) !=
            Z_OK)
            return Fail(state, "deflateInit2");
        std::string packed(deflateBound(&deflater, body.size()), '\0');
        deflater.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(body.data()));
        deflater.avail_in = static_cast<uInt>(body.size());
        deflater.next_out = reinterpret_cast<Bytef*>(packed.data());
        deflater.avail_out = static_cast<uInt>(packed.size());
        const int packedRc = deflate(&deflater, Z_FINISH);
        packed.resize(deflater.total_out);
        deflateEnd(&deflater);
        if (packedRc != Z_STREAM_END) return Fail(state, "deflate");

        z_stream inflater{};
        if (inflateInit2(&inflater, 15 + 16) != Z_OK) return Fail(state, "inflateInit2");
        std::string back(body.size(), '\0');
        inflater.next_in = reinterpret_cast<Bytef*>(packed.data());
        inflater.avail_in = static_cast<uInt>(packed.size());
        inflater.next_out = reinterpret_cast<Bytef*>(back.data());
        inflater.avail_out = static_cast<uInt>(back.size());
        const int backRc = inflate(&inflater, Z_FINISH);
        inflateEnd(&inflater);
        if (backRc != Z_STREAM_END) return Fail(state, "inflate");
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * state.range(0));
}
BENCHMARK(BM_PlainZlib)->Arg(4096)->Arg(65536)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    using Comparison = bench_support::SideBySide::Comparison;
    return bench_support::RunWithComparisons(
        argc, argv,
        {Comparison{"body codec, 4 KB body, encode + decode", "BM_BodyCodec/4096", "BM_PlainZlib/4096", true,
                    ">= 0.90x"},
         Comparison{"body codec, 64 KB body, encode + decode", "BM_BodyCodec/65536", "BM_PlainZlib/65536",
                    true, ">= 0.90x"}},
        9, 0.2);
}
