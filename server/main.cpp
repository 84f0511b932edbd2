// The local game server: answers the game's requests on 127.0.0.1 until SIGINT or SIGTERM.
#include <signal.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "server/GameServer.h"
#include "server/ServerData.h"
#include "server/ServerOptions.h"
#include "src/net/NetMsgHelper.h"

int main(int argc, char** argv) {
    std::string error;
    const std::optional<server::ServerOptions> options =
        server::ServerOptions::Parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::fprintf(stderr, "game_server: %s\n%s", error.c_str(), server::ServerOptions::kUsage);
        // Bad arguments exit with 2, failures later in the startup with 1.
        return 2;
    }
    if (options->help) {
        std::fputs(server::ServerOptions::kUsage, stdout);
        return 0;
    }
    engine::Log::SetConsole(false);
    // Installed before the key, the data and the server are loaded, so the reason for a failed
    // start is printed. The flush after each line lets a reader on a pipe see it at once.
    engine::Log::AddSink([](const engine::LogLine& line) {
        std::printf("[%s] %s\n", engine::LogLevelName(line.level), line.text.c_str());
        std::fflush(stdout);
    });

    // SIGINT and SIGTERM are taken by sigwait below, on this thread only.
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGINT);
    sigaddset(&stop, SIGTERM);
    // Blocked before the server starts, because new threads inherit this mask. A thread with the
    // signals unblocked could take one by its default action and end the process before Stop runs.
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);

    if (!game::NetMsgHelper::LoadKey()) return 1;  // the reason is logged
    const std::optional<server::ServerData> data = server::ServerData::Load(error);
    if (!data) {
        engine::Log::Error("game_server: " + error);
        return 1;
    }
    // Must come before the default database path below, which is built from the persistent data
    // path.
    if (!options->dataDir.empty()) engine::Application::SetPersistentDataPath(options->dataDir);
    server::GameServer::Options serve;
    serve.host = data->Settings().host;
    // A port on the command line replaces the one in the settings; the host comes from the
    // settings alone.
    serve.port = options->port.value_or(data->Settings().port);
    serve.service.acceptTestPurchases = options->acceptTestPurchases;
    serve.service.asymmetric = options->asymmetric;
    // The in-memory database wins over a named file, and a named file over the default. With a
    // data path of /tmp/gs and a settings name of game.db, the default is /tmp/gs/game.db.
    if (options->memory) {
        serve.database = server::SqliteDatabase::kMemory;
    } else if (!options->database.empty()) {
        serve.database = options->database;
    } else {
        serve.database =
            (std::filesystem::path(engine::Application::PersistentDataPath()) / data->Settings().database)
                .string();
    }
    std::unique_ptr<server::GameServer> game = server::GameServer::Start(*data, serve, error);
    if (!game) {
        engine::Log::Error("game_server: " + error);
        return 1;
    }
    if (serve.service.acceptTestPurchases) {
        engine::Log::Warning("game_server: simulated store receipts are credited (--accept-test-purchases)");
    }
    // Scripts and tests read this line for the address.
    engine::Log::Info("game_server: listening on " + game->BaseAddress() + " (database " +
                      (options->memory ? std::string("in memory") : serve.database) + ")");
    int signal = 0;
    sigwait(&stop, &signal);
    engine::Log::Info(std::string("game_server: stopping on ") + (signal == SIGINT ? "SIGINT" : "SIGTERM"));
    game->Stop();
    return 0;
}
