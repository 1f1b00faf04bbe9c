#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <string_view>

#include <spdlog/spdlog.h>

#include "PlaySession.h"

// tolvane-play [--minutes M] [--taps PER_SECOND] [--seed N] [--step SECONDS]
// Plays a new game's battle headless and prints its timeline.
int main(int argc, char** argv) {
    double minutes = 20;
    Tools::PlayOptions options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view flag = argv[i];
        const double value = std::atof(argv[i + 1]);
        if (flag == "--minutes")
            minutes = value;
        else if (flag == "--taps")
            options.tapsPerSecond = static_cast<float>(value);
        else if (flag == "--seed")
            options.seed = static_cast<std::uint32_t>(value);
        else if (flag == "--step")
            options.step = static_cast<float>(value);
        else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    try {
        spdlog::set_level(spdlog::level::warn);
        const auto start = std::chrono::steady_clock::now();
        Tools::PlaySession session(options);
        session.Run(minutes * 60);
        const double real = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        std::fputs(session.Report().c_str(), stdout);
        std::printf("played %.1f game minutes in %.1f s (%.0fx real time)\n", minutes, real, minutes * 60 / real);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "tolvane-play: %s\n", e.what());
        return 1;
    }
    return 0;
}
