#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace services {

struct StoredObject {
    std::string id;
    std::string fieldsJson;
};

// The stand-in's own SQLite file: store accounts (session tokens kept only as hashes), the cloud objects
// with their owner, and which player redeemed which gift code. Callers are the server's worker threads.
class ServiceStore {
public:
    explicit ServiceStore(const std::filesystem::path& file);
    ~ServiceStore();

    // A new account; returns (open id, session token).
    std::pair<std::string, std::string> CreateAccount();
    std::optional<std::string> OpenIdOfSession(const std::string& sessionToken);

    std::optional<StoredObject> FindObject(const std::string& className, const std::string& owner);
    std::optional<StoredObject> ObjectById(const std::string& className, const std::string& id,
                                           const std::string& owner);
    // Creates the owner's object of the class, or replaces the fields of the one it already has.
    std::string UpsertObject(const std::string& className, const std::string& owner,
                             const std::string& fieldsJson);
    bool UpdateObject(const std::string& className, const std::string& id, const std::string& owner,
                      const std::string& fieldsJson);

    // The stored fields of the owner's objects, the one with keptId (which is being replaced) left out.
    std::size_t OwnerBytes(const std::string& owner, const std::string& keptId);
    // The size of the data file.
    std::int64_t FileBytes();

    // False when the player has redeemed the code before.
    bool Redeem(const std::string& code, const std::string& playerId);

private:
    struct DbDeleter {
        void operator()(sqlite3* db) const;
    };
    void Exec(const char* sql);

    std::mutex mutex_;
    std::unique_ptr<sqlite3, DbDeleter> db_;
};

std::string RandomToken(int bytes);
std::string Sha256Hex(const std::string& text);

}  // namespace services
