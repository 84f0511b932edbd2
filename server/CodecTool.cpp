#include "server/CodecTool.h"

#include <cstdlib>
#include <iostream>
#include <iterator>
#include <optional>

#include "engine/net/Url.h"
#include "src/net/NetMsgHelper.h"

namespace server {

namespace {

std::string Trimmed(const std::string& text) {
    const size_t begin = text.find_first_not_of(" \t\r\n");
    if (begin == std::string::npos) return "";
    return text.substr(begin, text.find_last_not_of(" \t\r\n") - begin + 1);
}

}  // namespace

std::string CodecTool::Usage() {
    return std::string(
               "usage: codec encode|decode [--plain]\n"
               "  encode  reads a body (JSON text) from standard input and writes its wire text\n"
               "  decode  reads a wire text (or a captured form, \"data=...\") and writes the body\n"
               "  --plain without the XOR step, for bodies sent with encryption off\n"
               "The key is the environment variable ") +
           kKeyVariable + " when it is set, else \"" + game::NetMsgHelper::kKeyMember + "\" of resources/" +
           game::NetMsgHelper::kConfigPath + ".json.\n";
}

int CodecTool::Run(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                   std::ostream& err) {
    bool encode = false;
    bool decode = false;
    bool plain = false;
    for (const std::string& arg : args) {
        if (arg == "encode") {
            encode = true;
        } else if (arg == "decode") {
            decode = true;
        } else if (arg == "--plain") {
            plain = true;
        } else if (arg == "--help" || arg == "-h") {
            out << Usage();
            return 0;
        } else {
            err << "codec: unknown argument \"" << arg << "\"\n" << Usage();
            return 2;
        }
    }
    if (encode == decode) {
        err << "codec: say encode or decode\n" << Usage();
        return 2;
    }
    if (const char* key = std::getenv(kKeyVariable); key && *key) {
        if (!game::NetMsgHelper::SetKey(key)) {
            err << "codec: " << kKeyVariable << " is shorter than " << game::NetMsgHelper::KeyLen
                << " characters\n";
            return 2;
        }
    } else if (!plain && !game::NetMsgHelper::LoadKey()) {
        err << "codec: no key: set " << kKeyVariable << " or put one in resources/"
            << game::NetMsgHelper::kConfigPath << ".json\n";
        return 2;
    }
    const std::string input((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (encode) {
        out << game::NetMsgHelper::EncodeBody(input, !plain) << "\n";
        return 0;
    }
    std::string wire = Trimmed(input);
    if (wire.rfind("data=", 0) == 0) {
        const std::optional<engine::Url::Fields> form = engine::Url::DecodeForm(wire);
        if (!form || form->empty()) {
            err << "codec: cannot decode: the captured form does not read\n";
            return 1;
        }
        wire = form->front().second;
    }
    std::string why;
    const std::optional<std::string> body = game::NetMsgHelper::DecodeBody(wire, !plain, &why);
    if (!body) {
        err << "codec: cannot decode: " << why << "\n";
        return 1;
    }
    out << *body;
    return 0;
}

}  // namespace server
