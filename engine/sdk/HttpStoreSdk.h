#pragma once

#include <memory>

#include "engine/net/WebClient.h"
#include "engine/sdk/StoreSdk.h"

namespace engine {

// The store SDK over HTTP to the store service address. The session of the signed-in user is kept in a
// file of the user's data folder, readable by the user only.
class HttpStoreSdk final : public IStoreSdk {
public:
    explicit HttpStoreSdk(WebClient& client = WebClient::Default()) : client_(client) {}

    void Init(StoreSdkConfig config) override;
    bool IsInitialized() const override { return initialized_; }

    void CurrentUser(UserCallback done) override;
    void SignIn(UserCallback done) override;
    void FetchProfile(UserCallback done) override;

    void QueryFirst(const std::string& className, const std::string& field, const std::string& value,
                    ObjectCallback done) override;
    void Save(CloudObject object, ObjectCallback done) override;

    static constexpr std::string_view SessionFileName = "store-session.json";

private:
    struct Session {
        std::string openId;
        std::string token;
    };

    void Request(std::string method, const std::string& path, std::optional<std::string> body,
                 std::function<void(const nlohmann::json& reply, const std::string& error)> done);
    void SignInNow(UserCallback done);
    std::filesystem::path SessionFile() const;
    void LoadSession();
    void StoreSession(const Session& session);

    WebClient& client_;
    StoreSdkConfig config_;
    bool initialized_ = false;
    std::optional<Session> session_;
    // Callbacks that reach back into the SDK check that it still exists.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
