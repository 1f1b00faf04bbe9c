/*
 * Keeps string preferences in one SQLite table and works out the folder they live in. The
 * constructor opens the file, sets the log mode, creates the table and prepares four statements
 * that are reused for as long as the store is open. GetString steps its statement directly, while
 * the writing methods share Run, which wraps each change in a transaction. Default() opens the
 * shared store lazily, in the folder given to SetDefaultFolder or else in UserDataFolder().
 */
#include "engine/prefs/Prefs.h"

#include <SDL.h>
#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

namespace engine {

std::filesystem::path UserDataFolder() {
    std::filesystem::path folder;
#ifdef __linux__
    // An empty or relative XDG_DATA_HOME counts as unset: with the value "data" the HOME branch is
    // taken.
    if (const char* xdg = std::getenv("XDG_DATA_HOME");
        xdg && *xdg && std::filesystem::path(xdg).is_absolute()) {
        folder = std::filesystem::path(xdg) / "tolvane";
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        folder = std::filesystem::path(home) / ".local" / "share" / "tolvane";
    } else {
        throw std::runtime_error("no user data folder: neither XDG_DATA_HOME nor HOME is set");
    }
#else
    // SDL allocates the returned string, so it has to be released with SDL_free.
    std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath("", "tolvane"), SDL_free);
    if (!pref) throw std::runtime_error(std::string("no user data folder: ") + SDL_GetError());
    folder = pref.get();
#endif
    std::filesystem::create_directories(folder);
    return folder;
}

void Prefs::DbDeleter::operator()(sqlite3* db) const {
    // sqlite3_close refuses to close while prepared statements remain. The Statement members are
    // declared after db_, so they are destroyed, and finalized, before this runs; keep that order.
    sqlite3_close(db);
}
void Prefs::StmtDeleter::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

Prefs::Prefs(const std::filesystem::path& file) : file_(file) {
    // SQLite creates a missing file but not missing folders. A bare file name has no parent path,
    // and there is nothing to create then.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually returns a handle even when opening fails. Taking ownership before the check
    // lets Fail read its message and gets it closed when the constructor throws.
    db_.reset(raw);
    if (rc != SQLITE_OK) Fail("cannot open the preference store");
    // Waits up to 5000 ms for another connection's lock instead of failing at once. It is set
    // first because the statements below may need a lock themselves.
    sqlite3_busy_timeout(db_.get(), 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // The table has to exist before the statements are prepared, since preparing resolves table
    // and column names.
    Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL)");
    get_ = Prepare("SELECT value FROM prefs WHERE key = ?1");
    set_ =
        Prepare("INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2");
    delete_ = Prepare("DELETE FROM prefs WHERE key = ?1");
    deleteAll_ = Prepare("DELETE FROM prefs");
}

Prefs::~Prefs() = default;

void Prefs::Fail(const char* what) const {
    // db_ is null only when SQLite could not even allocate a handle, so there is no message to ask
    // it for.
    throw std::runtime_error(std::string(what) + " (" + file_.string() +
                             "): " + (db_ ? sqlite3_errmsg(db_.get()) : "out of memory"));
}

void Prefs::Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK) Fail("preference store failed");
}

Prefs::Statement Prefs::Prepare(const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db_.get(), sql, -1, &stmt, nullptr) != SQLITE_OK) Fail("preference store failed");
    return Statement(stmt);
}

std::optional<std::string> Prefs::GetString(std::string_view key) const {
    sqlite3_stmt* stmt = get_.get();
    sqlite3_reset(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(stmt);
    std::optional<std::string> value;
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        // The text belongs to the statement and is valid only until the reset below, so it is
        // copied here. Taking the length from SQLite keeps any zero bytes inside the value.
        value.emplace(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    // Ends the read; a statement left on its row would keep a read transaction open. A missing key
    // gives SQLITE_DONE and so an empty optional, not an error.
    sqlite3_reset(stmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("cannot read the preference store");
    return value;
}

void Prefs::Run(sqlite3_stmt* stmt, std::string_view key, std::optional<std::string_view> value) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // The statement that deletes everything has no parameter to bind.
    if (stmt != deleteAll_.get())
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    if (value) sqlite3_bind_text(stmt, 2, value->data(), static_cast<int>(value->size()), SQLITE_TRANSIENT);
    // Takes the write lock up front, so waiting for another writer happens here, before the
    // statement has run.
    Exec("BEGIN IMMEDIATE");
    const int rc = sqlite3_step(stmt);
    sqlite3_reset(stmt);
    if (rc != SQLITE_DONE) {
        sqlite3_exec(db_.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        Fail("cannot write the preference store");
    }
    Exec("COMMIT");
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    Run(set_.get(), key, value);
}

void Prefs::DeleteKey(std::string_view key) {
    Run(delete_.get(), key, std::nullopt);
}

void Prefs::DeleteAll() {
    Run(deleteAll_.get(), {}, std::nullopt);
}

void Prefs::Flush() {
    // A full checkpoint syncs the log and copies it into the database file.
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db_.get(), "PRAGMA wal_checkpoint(FULL)", -1, &raw, nullptr) != SQLITE_OK)
        Fail("cannot flush the preference store");
    Statement stmt(raw);
    const int rc = sqlite3_step(raw);
    // A blocked checkpoint is reported in the result row and not as an error code: column 0 is 0
    // only when it was not blocked.
    if (rc != SQLITE_ROW || sqlite3_column_int(raw, 0) != 0) Fail("cannot flush the preference store");
}

namespace {
std::optional<std::filesystem::path>& DefaultFolder() {
    static std::optional<std::filesystem::path> folder;
    return folder;
}
std::unique_ptr<Prefs>& DefaultStore() {
    static std::unique_ptr<Prefs> store;
    return store;
}
}  // namespace

Prefs& Prefs::Default() {
    auto& store = DefaultStore();
    if (!store) {
        const auto folder = DefaultFolder() ? *DefaultFolder() : UserDataFolder();
        store = std::make_unique<Prefs>(folder / FileName);
    }
    return *store;
}

void Prefs::SetDefaultFolder(std::filesystem::path folder) {
    // Without closing the open store, Default() would go on returning the one in the old folder.
    CloseDefault();
    DefaultFolder() = std::move(folder);
}

void Prefs::CloseDefault() {
    // References obtained from Default() dangle after this, so callers should ask for the store
    // again rather than keep one.
    DefaultStore().reset();
}

}  // namespace engine
