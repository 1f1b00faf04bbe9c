#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

struct StoreSdkConfig {
    std::string clientId;
    std::string clientToken;  // a secret: sent only as a request header, never logged
    std::string serverUrl;
    std::string region = "CN";
    // Where the signed-in session is kept between runs; the user's data folder when empty.
    std::filesystem::path dataFolder;
    // SignIn asks the player first on the SDK's own sheet over the game (SignInSheet); off, it signs in
    // at once (tools and tests).
    bool signInSheet = false;
};

struct StoreUser {
    std::string openId;
    std::string name;
};

// One object of the cloud object store: a class name, the id the store gave it once saved, named fields.
class CloudObject {
public:
    CloudObject() = default;
    explicit CloudObject(std::string className) : className_(std::move(className)) {}

    const std::string& ClassName() const { return className_; }
    const std::string& ObjectId() const { return objectId_; }
    bool IsSaved() const { return !objectId_.empty(); }

    void Set(const std::string& field, nlohmann::json value);
    // Null when the object has no such field.
    const nlohmann::json* Get(std::string_view field) const;
    // Nothing when the field is missing or not text.
    std::optional<std::string> GetString(std::string_view field) const;

    const nlohmann::json& Fields() const { return fields_; }
    const nlohmann::json& ChangedFields() const { return changed_; }

    // The store's view after a query or save.
    static CloudObject FromStore(std::string className, std::string objectId, nlohmann::json fields);

private:
    std::string className_;
    std::string objectId_;
    nlohmann::json fields_ = nlohmann::json::object();
    nlohmann::json changed_ = nlohmann::json::object();
};

// The game store's SDK: sign-in giving an open id, and the cloud object store. Every call is asynchronous
// and reports through its callback on the game thread; a non-empty error text means the call failed.
class IStoreSdk {
public:
    static constexpr std::string_view SignInCancelled = "sign-in cancelled";

    using UserCallback = std::function<void(std::optional<StoreUser> user, const std::string& error)>;
    using ObjectCallback = std::function<void(std::optional<CloudObject> object, const std::string& error)>;

    virtual ~IStoreSdk() = default;

    virtual void Init(StoreSdkConfig config) = 0;
    virtual bool IsInitialized() const = 0;

    // The user signed in on this device, from an earlier run or this one; nothing when no one is.
    virtual void CurrentUser(UserCallback done) = 0;
    // Signs in with the store account; gives the new user. A sign-in the player cancelled gives no user
    // and the error SignInCancelled.
    virtual void SignIn(UserCallback done) = 0;
    // The current user's profile, from the store.
    virtual void FetchProfile(UserCallback done) = 0;

    // The first object of the class whose field equals the value; nothing when there is none.
    virtual void QueryFirst(const std::string& className, const std::string& field, const std::string& value,
                            ObjectCallback done) = 0;
    // A new, unsaved object of the class.
    virtual CloudObject Create(const std::string& className) { return CloudObject(className); }
    // Creates the object in the store or writes its changed fields; gives the stored object.
    virtual void Save(CloudObject object, ObjectCallback done) = 0;
};

// The process-wide SDK; the HTTP implementation unless a test has put another in place.
IStoreSdk& StoreSdk();
void SetStoreSdk(std::unique_ptr<IStoreSdk> sdk);

}  // namespace engine
