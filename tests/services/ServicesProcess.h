#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
        pid_ = ::fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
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
        // The one line on stdout names the port.
        FILE* stream = ::fdopen(out[0], "r");
        char line[256] = {};
        if (!stream || !std::fgets(line, sizeof line, stream))
            throw std::runtime_error("tolvane-services did not start");
        stream_ = stream;
        const std::string text = line;
        const auto colon = text.rfind(':');
        if (text.find("listening on 127.0.0.1:") == std::string::npos || colon == std::string::npos)
            throw std::runtime_error("unexpected first line: " + text);
        port_ = std::stoi(text.substr(colon + 1));
    }
    ~ServicesProcess() { Stop(); }
    ServicesProcess(const ServicesProcess&) = delete;
    ServicesProcess& operator=(const ServicesProcess&) = delete;

    int Port() const { return port_; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

private:
    void Stop() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        if (stream_) std::fclose(stream_);
        stream_ = nullptr;
    }

    pid_t pid_ = -1;
    FILE* stream_ = nullptr;
    int port_ = 0;
};
