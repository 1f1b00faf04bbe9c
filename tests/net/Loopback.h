#pragma once

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <thread>

// A cpp-httplib server on a free loopback port, run on its own thread for the length of a test.
template <class Server = httplib::Server>
struct Loopback {
    std::unique_ptr<Server> server;
    std::thread thread;
    int port = 0;

    explicit Loopback(std::unique_ptr<Server> s = std::make_unique<Server>()) : server(std::move(s)) {}
    void Start() {
        // One request per connection: a connection kept alive by a client would hold up stop().
        server->set_keep_alive_max_count(1);
        port = server->bind_to_any_port("127.0.0.1");
        thread = std::thread([this] { server->listen_after_bind(); });
        while (!server->is_running())
            std::this_thread::yield();
    }
    ~Loopback() {
        server->stop();
        if (thread.joinable()) thread.join();
    }
    std::string Url(const std::string& path, const char* scheme = "http") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(port) + path;
    }
};

// A port that nothing listens on: bound once, then closed without listening.
inline int UnusedPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}
