#pragma once

#include <httplib.h>

#include <filesystem>
#include <map>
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

struct ServicesConfig {
    std::string clientId;
    std::string clientToken;
    std::filesystem::path dataFile;
    std::map<std::string, std::vector<GiftItem>> giftCodes;
};

// Reads the gift codes file: {"codes": [{"code": "...", "content": [{"name": 2, "number": 100}]}]}.
std::map<std::string, std::vector<GiftItem>> LoadGiftCodes(const std::filesystem::path& file);

// The three stand-in services on one HTTP server: network time, gift codes and the cloud object store.
class ServicesServer {
public:
    explicit ServicesServer(ServicesConfig config);
    // Binds 127.0.0.1 only; port 0 takes a free one. Returns the port, or -1.
    int Bind(int port);
    void Listen();
    void Stop();

private:
    void Routes();
    bool ClientAllowed(const httplib::Request& req) const;
    std::optional<std::string> Player(const httplib::Request& req, httplib::Response& res);
    nlohmann::ordered_json SignedReply(int error, const std::string& message) const;

    ServicesConfig config_;
    ServiceStore store_;
    httplib::Server server_;
};

}  // namespace services
