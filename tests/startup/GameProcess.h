/*
 * Starts the game as a child process, collects its output and prepares the settings it is started
 * with. RunGame forks, sends both output streams to a file, replaces the child with the game and
 * polls until it ends or the deadline passes. WriteSettings is called beforehand and its file is
 * passed as an argument, so the game talks to local services.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

// One run of the game executable beside this program, with extra environment entries, its output in a
// file, and a bounded wait: past the time-out it is stopped (SIGTERM, then SIGKILL) and counts as failed.
struct GameRun {
    // Stays -1 when the game was stopped at the deadline or ended by a signal.
    int exitCode = -1;
    bool timedOut = false;
    std::string output;
};

inline GameRun RunGame(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                       const std::filesystem::path& outputFile, double timeoutSeconds) {
    const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tolvane";
    std::vector<std::string> args = {exe.string()};
    args.insert(args.end(), arguments.begin(), arguments.end());
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The file is truncated, so a second run with the same path reports only its own output.
        const int out = ::open(outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out >= 0) {
            ::dup2(out, 1);
            ::dup2(out, 2);
            ::close(out);
        }
        // putenv keeps the pointer instead of copying the text. That holds here because the
        // strings live until execv, and only the child's environment changes.
        for (const auto& entry : environment)
            ::putenv(const_cast<char*>(entry.c_str()));
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        // execv needs a null pointer at the end and returns only on failure. _exit then leaves
        // without running the parent's exit handlers in the child, and 127 reaches the caller as
        // the exit code.
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    GameRun run;
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
    for (;;) {
        // WNOHANG returns at once while the child still runs, which lets this loop watch the
        // deadline between naps of 5 ms.
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        if (std::chrono::steady_clock::now() > deadline) {
            run.timedOut = true;
            ::kill(pid, SIGTERM);
            // Up to 50 waits of 100 ms give the game about five seconds to end by itself after
            // SIGTERM.
            for (int i = 0; i < 50 && ::waitpid(pid, &status, WNOHANG) != pid; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!run.timedOut && WIFEXITED(status)) run.exitCode = WEXITSTATUS(status);
    std::ifstream in(outputFile);
    run.output.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// The build's settings with every service address on the given loopback base, written to file.
inline void WriteSettings(const std::filesystem::path& built, const std::string& base, const std::filesystem::path& file) {
    std::ifstream in(built);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Replaces only the text between the quotes of each value and leaves the rest of the file as
    // it was. The search expects exactly one space after the colon. A missing key, or a built file
    // that cannot be read, ends in the exception.
    for (const char* key : {"storeServerUrl", "timeServiceUrl", "currentTimeServiceUrl", "giftServiceUrl"}) {
        const std::string member = std::string("\"") + key + "\": \"";
        const auto at = text.find(member);
        if (at == std::string::npos) throw std::runtime_error(std::string("settings lack ") + key);
        const auto end = text.find('"', at + member.size());
        text.replace(at + member.size(), end - at - member.size(), base);
    }
    std::ofstream(file) << text;
}
