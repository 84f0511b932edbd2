/*
 * Starts the server program on a port the system picks and learns its address from what it prints.
 */
#include "tests/server/ServerProcess.h"

namespace server_test {

namespace {

constexpr const char* kListening = "game_server: listening on ";

}  // namespace

bool ServerProcess::Start(const std::vector<std::string>& args, std::string& error, int limitMs) {
    std::vector<std::string> words = args;
    words.push_back("--port");
    words.push_back("0");
    if (!process_.Start(GAME_SERVER_PROGRAM, words, error)) return false;
    if (!process_.WaitFor(kListening, limitMs)) {
        error = "game_server did not listen:\n" + process_.Output();
        return false;
    }
    const std::string output = process_.Output();
    const size_t start = output.find(kListening) + std::string(kListening).size();
    address_ = output.substr(start, output.find(' ', start) - start);
    return true;
}

}  // namespace server_test
