// codec encode|decode: the game server body codec between standard input and output.
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "server/CodecTool.h"

int main(int argc, char** argv) {
    // The codec's own error lines (a broken gzip stream) go to standard error beside the tool's reason.
    engine::Log::SetConsole(false);
    engine::Log::AddSink([](const engine::LogLine& line) {
        if (line.level >= engine::LogLevel::Warning) std::cerr << "codec: " << line.text << "\n";
    });
    return server::CodecTool::Run(std::vector<std::string>(argv + 1, argv + argc), std::cin, std::cout,
                                  std::cerr);
}
