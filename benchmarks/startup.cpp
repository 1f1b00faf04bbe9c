// Cold start: from process start to the first frame of the main scene, headless, with the local services
// on loopback and a player who signed in on an earlier run (one press as the title comes up goes straight in).
// The time includes the overlay's fade-in over the title screen, the network time, the save load and the
// scene load.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

#include "tests/services/ServicesProcess.h"
#include "tests/startup/GameProcess.h"

namespace {

void BM_ColdStartToMainScene(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / ("tolvane-bench-start-" + std::to_string(::getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder / "data");
    {
        ServicesProcess services(folder);
        const auto exeDir = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        WriteSettings(exeDir / ".." / "assets" / "data" / "settings.json", services.Url(), folder / "settings.json");
        const std::vector<std::string> env = {"XDG_DATA_HOME=" + (folder / "data").string(), "SDL_AUDIODRIVER=dummy",
                                              "SDL_VIDEODRIVER=offscreen"};
        const std::vector<std::string> common = {"--headless", "--settings", (folder / "settings.json").string(),
                                                 "--frames", "1200"};
        // The earlier run: signs in through the sheet and leaves a save.
        auto first = common;
        first.insert(first.end(), {"--click", "40:540,1396", "--click", "100:770,1768", "--until-scene", "MainScene"});
        const auto setup = RunGame(first, env, folder / "setup.log", 60);
        if (setup.exitCode != 0) {
            state.SkipWithError("the sign-in run failed");
            return;
        }
        auto run = common;
        run.insert(run.end(), {"--click", "40:540,1396", "--until-scene", "MainScene"});
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            const auto result = RunGame(run, env, folder / "run.log", 60);
            const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (result.exitCode != 0 || result.output.find("first frame of scene MainScene") == std::string::npos) {
                state.SkipWithError(("the game did not reach the main scene: " + result.output).c_str());
                break;
            }
            state.SetIterationTime(seconds);
        }
    }
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToMainScene)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
