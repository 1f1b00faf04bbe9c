#pragma once

#include <poll.h>
#include <sys/prctl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

// tolvane-services started for one test on a free loopback port, with its data in a temp folder.
class ServicesProcess {
public:
    explicit ServicesProcess(const std::filesystem::path& folder, std::vector<std::string> extra = {}) {
        const auto exe = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "tolvane-services";
        std::vector<std::string> args = {exe.string(), "--port", "0", "--data",
                                         (folder / "services.sqlite").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        int out[2];
        if (::pipe(out) != 0) throw std::runtime_error("pipe failed");
        const pid_t parent = ::getpid();
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            // A test that aborts (a sanitizer report) must not leave the service holding ctest's output
            // pipe open: ctest would then wait out its whole time-out.
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(127);
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::close(out[1]);
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        stream_ = ::fdopen(out[0], "r");
        try {
            port_ = ReadPort(out[0]);
        } catch (...) {
            Stop();  // the destructor does not run for a constructor that throws
            throw;
        }
    }
    ~ServicesProcess() { Stop(); }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Asks the service to stop, and kills it when it has not ended after the grace time; never waits
    // longer. True when it ended by itself.
    bool Stop(std::chrono::milliseconds grace = std::chrono::seconds(5)) {
        bool clean = true;
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            const auto until = std::chrono::steady_clock::now() + grace;
            while (::waitpid(pid_, nullptr, WNOHANG) == 0) {
                if (std::chrono::steady_clock::now() >= until) {
                    clean = false;
                    ::kill(pid_, SIGKILL);
                    ::waitpid(pid_, nullptr, 0);
                    break;
                }
                ::usleep(2000);
            }
            pid_ = -1;
        }
        if (stream_) std::fclose(stream_);
        stream_ = nullptr;
        return clean;
    }

    pid_t Pid() const { return pid_; }

private:
    // The one line on stdout names the port; a service that prints nothing in time counts as not started.
    int ReadPort(int fd) {
        std::string text;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (text.find('\n') == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                until - std::chrono::steady_clock::now());
            pollfd p{fd, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0)
                throw std::runtime_error("tolvane-services did not start in time");
            char c = 0;
            if (::read(fd, &c, 1) != 1) throw std::runtime_error("tolvane-services did not start");
            text += c;
        }
        const auto colon = text.rfind(':');
        if (text.find("listening on 127.0.0.1:") == std::string::npos || colon == std::string::npos)
            throw std::runtime_error("unexpected first line: " + text);
        return std::stoi(text.substr(colon + 1));
    }

    pid_t pid_ = -1;
    FILE* stream_ = nullptr;
    int port_ = 0;
};
