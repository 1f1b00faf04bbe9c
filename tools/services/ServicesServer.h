#pragma once

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <map>
#include <mutex>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServiceStore.h"

namespace services {

struct GiftItem {
    int name = 0;  // the goods content number
    int number = 0;
};

// What one client may take of the stand-in: anyone holding the shipped client id and token can call it.
struct ServicesLimits {
    std::size_t playerBytes = 1u << 20;          // the stored fields of one player's objects together
    int accountsPerMinute = 20;                  // sign-ins that create an account, over all clients
    std::int64_t dataFileBytes = 64ll << 20;     // the data file, beyond which nothing new is stored
    std::size_t nonces = 100000;                 // gift nonces remembered within the acceptance window
};

struct ServicesConfig {
    std::string clientId;
    std::string clientToken;
    std::filesystem::path dataFile;
    std::map<std::string, std::vector<GiftItem>> giftCodes;
    ServicesLimits limits;
};

// Reads the gift codes file: {"codes": [{"code": "...", "content": [{"name": 2, "number": 100}]}]}.
std::map<std::string, std::vector<GiftItem>> LoadGiftCodes(const std::filesystem::path& file);

// The three stand-in services on one HTTP server: network time, gift codes and the cloud object store.
class ServicesServer {
public:
    explicit ServicesServer(ServicesConfig config);
    // Binds 127.0.0.1 only; port 0 takes a free one. Returns the port, or -1.
    int Bind(int port);
    // Serves until Stop; returns at once when Stop came first.
    void Listen();
    // Ends Listen from any thread at any moment, before Listen has started too; returns once it has ended
    // (or at once when Listen was never called).
    void Stop();

private:
    void Routes();
    bool ClientAllowed(const httplib::Request& req) const;
    std::optional<std::string> Player(const httplib::Request& req, httplib::Response& res);
    nlohmann::ordered_json SignedReply(int error, const std::string& message) const;
    // False when the nonce was used within the window (or too many are remembered to take one more).
    bool TakeNonce(const std::string& nonce, long long nowSeconds);
    bool TakeAccountSlot();
    // Why fields of this size cannot be stored for the player, or nothing.
    std::optional<std::string> OverQuota(const std::string& player, const std::string& keptId,
                                         std::size_t bytes);

    ServicesConfig config_;
    ServiceStore store_;
    httplib::Server server_;

    std::atomic<bool> listening_{false}, stopping_{false}, listenEnded_{false};

    std::mutex quotaMutex_;
    std::map<std::string, long long> nonces_;  // nonce -> the second it may be taken again
    std::deque<std::chrono::steady_clock::time_point> accountsMade_;
};

}  // namespace services
