// tolvane-savekill: saves in a loop through the game's SaveManager (network time from tolvane-services,
// the slot in the preference store) and kills that loop with SIGKILL at random moments. After each kill
// the slot must decode and hold the last save the loop reported, or the one it was writing.
//
//   tolvane-savekill [--kills N] [--folder DIR] [--seed S]
//
// Starts tolvane-services (beside this program) on a free port with its data in DIR (a temp folder by
// default), prints one line per failed kill and a summary, and exits 0 when every kill was survived.
// Every wait is bounded: a writer that reports nothing for 20 s counts as a failure.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Data/GameData.h"
#include "Misc/AppSettings.h"
#include "Misc/EncryptUtil.h"
#include "SystemModule/SaveManager.h"
#include "SystemModule/SaveSystem.h"
#include "engine/app/Frame.h"
#include "engine/core/Time.h"
#include "engine/net/WebClient.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr const char* kPlayer = "savekill-player";

struct Child {
    pid_t pid = -1;
    int out = -1;  // its stdout
};

// Its stderr (the request log, warnings) goes to stderr.log in the folder.
Child Spawn(const std::vector<std::string>& args, const fs::path& log) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) std::exit(2);
    Child child;
    child.pid = ::fork();
    if (child.pid == 0) {
        ::dup2(pipeFds[1], 1);
        if (FILE* err = std::fopen(log.c_str(), "a")) ::dup2(::fileno(err), 2);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (const auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    child.out = pipeFds[0];
    return child;
}

// One line from the child, or nothing when none came before the deadline (or it ended).
std::optional<std::string> ReadLine(int fd, Clock::time_point until) {
    std::string line;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now()).count();
        pollfd p{fd, POLLIN, 0};
        if (left <= 0 || ::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
        char c = 0;
        if (::read(fd, &c, 1) != 1) return std::nullopt;
        if (c == '\n') return line;
        line += c;
    }
}

void Kill(Child& child, int signal) {
    if (child.pid <= 0) return;
    ::kill(child.pid, signal);
    const auto until = Clock::now() + std::chrono::seconds(5);
    while (::waitpid(child.pid, nullptr, WNOHANG) == 0) {
        if (Clock::now() >= until) {
            ::kill(child.pid, SIGKILL);
            ::waitpid(child.pid, nullptr, 0);
            break;
        }
        ::usleep(2000);
    }
    ::close(child.out);
    child.pid = -1;
}

void UseFolder(const fs::path& folder, const std::string& servicesUrl) {
    engine::Prefs::SetDefaultFolder(folder);
    auto settings = Misc::AppSettings::Get();
    settings.timeServiceUrl = servicesUrl;
    Misc::AppSettings::Set(settings);
    Data::GameData::PlayerId = kPlayer;
    SystemModule::SaveManager::GameDataName = "GD-" + Misc::EncryptUtil::EncryptByMD5(kPlayer);
}

// The saving loop: diamonds n = first, first + 1, ...; "saved n" once save n is written.
int Writer(const fs::path& folder, const std::string& servicesUrl, int first) {
    UseFolder(folder, servicesUrl);
    Data::GameData::LoadData = std::make_unique<Api::Model::LoadDataVO>();
    auto* manager = engine::GameObject::Create("SaveManager")->AddComponent<SystemModule::SaveManager>();
    engine::Time::SetMaxDeltaTime(1);
    for (int n = first;; ++n) {
        Data::GameData::Player().Diamond = n;
        manager->Save(false);
        const auto until = Clock::now() + std::chrono::seconds(10);
        do {
            engine::WebClient::Default().Wait(2);
            engine::WebClient::Default().Poll();
            engine::Frame::Step(1.f / 60);
        } while (manager->PendingSaves() > 0 && Clock::now() < until);
        if (manager->PendingSaves() > 0) return 3;  // no network time: report nothing more
        std::printf("saved %d\n", n);
        std::fflush(stdout);
    }
}

// The diamonds of the slot's save, -1 for an empty slot; throws when it does not decode.
int SlotDiamonds(const fs::path& folder) {
    UseFolder(folder, "");
    engine::Prefs::CloseDefault();
    engine::Prefs::SetDefaultFolder(folder);
    auto record = SystemModule::SaveSystem::LoadBySlot<Data::PlayerData>(
        SystemModule::SaveManager::GameDataName, true, &SystemModule::SaveManager::PlayerSaveHook);
    const int diamonds = record ? record->Diamond : -1;
    engine::Prefs::CloseDefault();
    return diamonds;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    if (argc == 5 && std::string(argv[1]) == "--write") return Writer(argv[2], argv[3], std::atoi(argv[4]));

    int kills = 50;
    unsigned seed = std::random_device()();
    fs::path folder = fs::temp_directory_path() / ("tolvane-savekill-" + std::to_string(::getpid()));
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--kills")
            kills = std::atoi(argv[i + 1]);
        else if (option == "--folder")
            folder = argv[i + 1];
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::stoul(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: tolvane-savekill [--kills N] [--folder DIR] [--seed S]\n");
            return 2;
        }
    }
    fs::remove_all(folder);
    fs::create_directories(folder);

    Child services = Spawn({(fs::path(self).parent_path() / "tolvane-services").string(), "--port", "0",
                            "--data", (folder / "services.sqlite").string()},
                           folder / "stderr.log");
    const auto line = ReadLine(services.out, Clock::now() + std::chrono::seconds(30));
    if (!line || line->rfind(':') == std::string::npos) {
        std::fprintf(stderr, "tolvane-savekill: tolvane-services did not start\n");
        Kill(services, SIGKILL);
        return 1;
    }
    const std::string url = "http://127.0.0.1:" + line->substr(line->rfind(':') + 1);

    std::mt19937 random(seed);
    int survived = 0, next = 1, lastSaved = SlotDiamonds(folder);
    for (int k = 0; k < kills; ++k) {
        Child writer =
            Spawn({self, "--write", folder.string(), url, std::to_string(next)}, folder / "stderr.log");
        // Let it write a few saves, then kill it at a random moment within one.
        const int savesFirst = 1 + static_cast<int>(random() % 4);
        bool stalled = false;
        for (int s = 0; s < savesFirst; ++s) {
            auto saved = ReadLine(writer.out, Clock::now() + std::chrono::seconds(20));
            if (!saved || !saved->starts_with("saved ")) {
                stalled = true;
                break;
            }
            lastSaved = std::stoi(saved->substr(6));
        }
        ::usleep(static_cast<useconds_t>(random() % 30000));
        ::kill(writer.pid, SIGKILL);
        // What it reported before it died: the last of those is the old state, the next one the new.
        while (auto more = ReadLine(writer.out, Clock::now() + std::chrono::seconds(5)))
            if (more->starts_with("saved ")) lastSaved = std::stoi(more->substr(6));
        Kill(writer, SIGKILL);
        int found = -2;
        std::string why;
        try {
            found = SlotDiamonds(folder);
        } catch (const std::exception& e) {
            why = e.what();
        }
        // The kill came during the save after the last reported one, or between two saves.
        const bool ok = !stalled && why.empty() && (found == lastSaved || found == lastSaved + 1);
        if (ok) {
            ++survived;
        } else {
            std::printf("kill %d: slot %s (last reported save %d)%s\n", k + 1,
                        why.empty() ? std::to_string(found).c_str() : ("unreadable: " + why).c_str(),
                        lastSaved, stalled ? ", the writer stalled" : "");
        }
        lastSaved = std::max(lastSaved, found);
        next = lastSaved + 1;  // the next writer goes on from the slot's state
    }
    Kill(services, SIGTERM);
    std::printf("tolvane-savekill: %d of %d kills survived (seed %u)\n", survived, kills, seed);
    if (survived == kills) fs::remove_all(folder);  // else kept, with the log, to look at
    return survived == kills ? 0 : 1;
}
