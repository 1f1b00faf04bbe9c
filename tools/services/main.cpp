// tolvane-services: the local stand-in of the network time, the gift-code service and the store's cloud
// object store, on one HTTP server on 127.0.0.1.
//
//   tolvane-services [--port N] [--data FILE] [--codes FILE] [--settings FILE]
//
// The port defaults to the settings' servicesPort (0 takes a free one), the data to services.sqlite in the
// user's data folder, codes and settings to the files in the built asset folder. Once bound it prints
// "tolvane-services listening on 127.0.0.1:<port>" and serves until SIGINT or SIGTERM.
#include <signal.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "Misc/AppSettings.h"
#include "ServicesServer.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"

int main(int argc, char** argv) {
    std::optional<int> port;
    std::filesystem::path data, codes, settingsFile;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--port")
            port = std::stoi(argv[i + 1]);
        else if (option == "--data")
            data = argv[i + 1];
        else if (option == "--codes")
            codes = argv[i + 1];
        else if (option == "--settings")
            settingsFile = argv[i + 1];
        else {
            std::fprintf(stderr, "unknown option %s\n", option.c_str());
            return 2;
        }
    }
    if (argc % 2 == 0) {
        std::fprintf(stderr,
                     "usage: tolvane-services [--port N] [--data FILE] [--codes FILE] [--settings FILE]\n");
        return 2;
    }

    // Signals are taken by one thread that stops the server; the worker threads never see them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Stdout carries only the line that names the port; the request log goes to stderr.
    spdlog::set_default_logger(spdlog::stderr_color_mt("services"));
    try {
        if (!settingsFile.empty()) {
            std::ifstream in(settingsFile);
            if (!in) throw std::runtime_error("cannot read the settings file " + settingsFile.string());
            Misc::AppSettings::Set(Misc::AppSettings::Parse(
                std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())));
        }
        const auto& settings = Misc::AppSettings::Get();
        services::ServicesConfig config;
        config.clientId = settings.storeClientId;
        config.clientToken = settings.storeClientToken;
        config.dataFile = data.empty() ? engine::UserDataFolder() / "services.sqlite" : data;
        config.giftCodes = services::LoadGiftCodes(
            codes.empty() ? engine::Resources::PathOf("services/gift_codes.json") : codes);

        services::ServicesServer server(std::move(config));
        const int bound = server.Bind(port.value_or(settings.servicesPort));
        if (bound < 0) {
            std::fprintf(stderr, "tolvane-services: cannot bind 127.0.0.1:%d\n",
                         port.value_or(settings.servicesPort));
            return 1;
        }
        std::thread stopper([&] {
            int signal = 0;
            sigwait(&stopSignals, &signal);
            server.Stop();
        });
        std::printf("tolvane-services listening on 127.0.0.1:%d\n", bound);
        std::fflush(stdout);
        server.Listen();
        // Listen also ends when the server fails; wake the stopper so it can be joined.
        pthread_kill(stopper.native_handle(), SIGTERM);
        stopper.join();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane-services: %s\n", e.what());
        return 1;
    }
    return 0;
}
