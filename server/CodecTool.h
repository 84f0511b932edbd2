#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace server {

// The `codec` command: encodes or decodes one game server body between standard input and output with the
// game's own codec, for reading captured traffic or writing a request by hand.
class CodecTool {
public:
    // Replaces the key of resources/config/codec.json when set (at least 50 characters).
    static constexpr const char* kKeyVariable = "ARCHERY_CODEC_KEY";

    static std::string Usage();
    // Exit status: 0 done, 1 the input does not decode (the reason on `err`), 2 a usage or key problem.
    static int Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err);
};

}  // namespace server
