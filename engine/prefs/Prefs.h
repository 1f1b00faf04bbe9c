#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The user's data folder: $XDG_DATA_HOME/tolvane, else ~/.local/share/tolvane on Linux; the platform's
// preference folder elsewhere. Created when missing. Never the install folder.
std::filesystem::path UserDataFolder();

// The key-value preference store: one SQLite table in write-ahead-log mode. Every write is its own
// transaction, so a crash keeps either the old or the new value; Flush makes the committed writes durable.
// Errors throw std::runtime_error.
class Prefs {
public:
    explicit Prefs(const std::filesystem::path& file);
    ~Prefs();
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    std::optional<std::string> GetString(std::string_view key) const;
    void SetString(std::string_view key, std::string_view value);
    void DeleteKey(std::string_view key);
    void DeleteAll();
    void Flush();

    const std::filesystem::path& File() const { return file_; }

    static constexpr std::string_view FileName = "prefs.sqlite";
    // The process-wide store, opened on first use in the default folder (the user's data folder unless a
    // test has pointed it elsewhere).
    static Prefs& Default();
    static void SetDefaultFolder(std::filesystem::path folder);
    // Closes the process-wide store; the next Default() opens it again.
    static void CloseDefault();

private:
    struct DbDeleter {
        void operator()(sqlite3* db) const;
    };
    struct StmtDeleter {
        void operator()(sqlite3_stmt* stmt) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StmtDeleter>;

    void Exec(const char* sql);
    Statement Prepare(const char* sql);
    void Run(sqlite3_stmt* stmt, std::string_view key, std::optional<std::string_view> value);
    [[noreturn]] void Fail(const char* what) const;

    std::filesystem::path file_;
    std::unique_ptr<sqlite3, DbDeleter> db_;
    Statement get_, set_, delete_, deleteAll_;
};

}  // namespace engine
