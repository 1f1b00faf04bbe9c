/*
 * Keeps accounts, owned objects and code redemptions in one SQLite file, reached through a single
 * connection. The public methods take mutex_, prepare a Statement, bind its parameters by number
 * and step it. The lock has to span that whole sequence, because sqlite3_changes and
 * sqlite3_errmsg report on the connection, not on one statement. The constructor creates the
 * tables, and their uniqueness rules are what the upsert and the redemption check rest on.
 */
#include "ServiceStore.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sqlite3.h>

#include <stdexcept>
#include <vector>

namespace services {

namespace {

// Owns one prepared statement for a scope, or for a single expression when used as a temporary.
// Copying it would finalize the same handle twice.
struct Statement {
    sqlite3_stmt* stmt = nullptr;
    Statement(sqlite3* db, const char* sql) {
        // The destructor does not run when this throws; nothing leaks, as SQLite leaves stmt null
        // on a failed prepare.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(db));
    }
    ~Statement() { sqlite3_finalize(stmt); }
    Statement& Bind(int index, const std::string& text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so a temporary such as a fresh hash may be
        // gone before Step runs.
        sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        return *this;
    }
    // True means a row is ready to read. False means the statement finished, which is also the
    // normal result of a plain INSERT or UPDATE.
    bool Step() {
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(sqlite3_db_handle(stmt)));
    }
    std::string Text(int column) const {
        // The pointer belongs to the statement and lasts only until the next step or finalize,
        // hence the copy below. An SQL NULL becomes an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)))
                    : std::string();
    }
};

std::string Hex(const unsigned char* bytes, size_t count) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string out;
    for (size_t i = 0; i < count; ++i) {
        // High half first: byte 0xa7 gives "a7".
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 15]);
    }
    return out;
}

}  // namespace

// The argument counts raw bytes, so the result is twice as long: 12 bytes give 24 characters.
std::string RandomToken(int bytes) {
    std::vector<unsigned char> buffer(static_cast<size_t>(bytes));
    if (RAND_bytes(buffer.data(), bytes) != 1) throw std::runtime_error("secure random source failed");
    return Hex(buffer.data(), buffer.size());
}

// Unsalted, so equal texts give equal digests; finding a session by its hash depends on that.
std::string Sha256Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("digest failed");
    return Hex(digest, length);
}

void ServiceStore::DbDeleter::operator()(sqlite3* db) const {
    // sqlite3_close refuses while statements are still open, so each Statement must be gone before
    // the store is.
    sqlite3_close(db);
}

ServiceStore::ServiceStore(const std::filesystem::path& file) {
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path());
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Taken over before the result is checked, because a failed open usually still hands back a
    // handle that must be closed.
    db_.reset(raw);
    if (rc != SQLITE_OK) throw std::runtime_error("cannot open the service store " + file.string());
    // Waits up to 5 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_.get(), 5000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("CREATE TABLE IF NOT EXISTS accounts (open_id TEXT PRIMARY KEY, session_hash TEXT UNIQUE NOT NULL)");
    // UNIQUE (class, owner) is the conflict target UpsertObject names; without it that statement
    // would not prepare.
    Exec(
        "CREATE TABLE IF NOT EXISTS objects (id TEXT PRIMARY KEY, class TEXT NOT NULL, owner TEXT NOT NULL,"
        " fields TEXT NOT NULL, UNIQUE (class, owner))");
    Exec(
        "CREATE TABLE IF NOT EXISTS redemptions (code TEXT NOT NULL, player_id TEXT NOT NULL,"
        " PRIMARY KEY (code, player_id))");
}

ServiceStore::~ServiceStore() = default;

// Takes no lock itself; the constructor is its only caller.
void ServiceStore::Exec(const char* sql) {
    if (sqlite3_exec(db_.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string("service store: ") + sqlite3_errmsg(db_.get()));
}

std::pair<std::string, std::string> ServiceStore::CreateAccount() {
    std::lock_guard lock(mutex_);
    std::string openId = RandomToken(12);
    std::string session = RandomToken(24);
    Statement(db_.get(), "INSERT INTO accounts (open_id, session_hash) VALUES (?1, ?2)")
        .Bind(1, openId)
        .Bind(2, Sha256Hex(session))
        .Step();
    // The one time the plain session token is available, since the table holds only its hash.
    return {openId, session};
}

std::optional<std::string> ServiceStore::OpenIdOfSession(const std::string& sessionToken) {
    std::lock_guard lock(mutex_);
    Statement s(db_.get(), "SELECT open_id FROM accounts WHERE session_hash = ?1");
    s.Bind(1, Sha256Hex(sessionToken));
    if (!s.Step()) return std::nullopt;
    return s.Text(0);
}

std::optional<StoredObject> ServiceStore::FindObject(const std::string& className, const std::string& owner) {
    std::lock_guard lock(mutex_);
    Statement s(db_.get(), "SELECT id, fields FROM objects WHERE class = ?1 AND owner = ?2");
    s.Bind(1, className).Bind(2, owner);
    if (!s.Step()) return std::nullopt;
    return StoredObject{s.Text(0), s.Text(1)};
}

std::optional<StoredObject> ServiceStore::ObjectById(const std::string& className, const std::string& id,
                                                     const std::string& owner) {
    std::lock_guard lock(mutex_);
    // With the owner in the condition, another owner's id looks the same as one that does not
    // exist.
    Statement s(db_.get(), "SELECT id, fields FROM objects WHERE class = ?1 AND id = ?2 AND owner = ?3");
    s.Bind(1, className).Bind(2, id).Bind(3, owner);
    if (!s.Step()) return std::nullopt;
    return StoredObject{s.Text(0), s.Text(1)};
}

std::string ServiceStore::UpsertObject(const std::string& className, const std::string& owner,
                                       const std::string& fieldsJson) {
    std::lock_guard lock(mutex_);
    Statement s(db_.get(),
                "INSERT INTO objects (id, class, owner, fields) VALUES (?1, ?2, ?3, ?4)"
                " ON CONFLICT (class, owner) DO UPDATE SET fields = excluded.fields RETURNING id");
    // The new id is used only when a row is inserted. On a conflict the row keeps its old id, and
    // RETURNING gives that one back.
    s.Bind(1, RandomToken(12)).Bind(2, className).Bind(3, owner).Bind(4, fieldsJson);
    if (!s.Step()) throw std::runtime_error("service store: upsert returned nothing");
    return s.Text(0);
}

bool ServiceStore::UpdateObject(const std::string& className, const std::string& id, const std::string& owner,
                                const std::string& fieldsJson) {
    std::lock_guard lock(mutex_);
    Statement s(db_.get(), "UPDATE objects SET fields = ?4 WHERE class = ?1 AND id = ?2 AND owner = ?3");
    s.Bind(1, className).Bind(2, id).Bind(3, owner).Bind(4, fieldsJson).Step();
    // Counts matched rows even if the fields were already equal, so false means no such object for
    // this owner.
    return sqlite3_changes(db_.get()) > 0;
}

std::size_t ServiceStore::OwnerBytes(const std::string& owner, const std::string& keptId) {
    std::lock_guard lock(mutex_);
    // LENGTH of a text counts characters, so the cast to BLOB is needed to count bytes: "é" in
    // UTF-8 is 1 character but 2 bytes. COALESCE turns the NULL sum of no rows into 0.
    Statement s(db_.get(), "SELECT COALESCE(SUM(LENGTH(CAST(fields AS BLOB))), 0) FROM objects"
                           " WHERE owner = ?1 AND id != ?2");
    s.Bind(1, owner).Bind(2, keptId);
    s.Step();
    return static_cast<std::size_t>(sqlite3_column_int64(s.stmt, 0));
}

std::int64_t ServiceStore::FileBytes() {
    std::lock_guard lock(mutex_);
    Statement count(db_.get(), "PRAGMA page_count");
    Statement size(db_.get(), "PRAGMA page_size");
    count.Step();
    size.Step();
    // Pages times page size, for example 10 * 4096 = 40960; the separate write-ahead log is not
    // counted.
    return sqlite3_column_int64(count.stmt, 0) * sqlite3_column_int64(size.stmt, 0);
}

bool ServiceStore::Redeem(const std::string& code, const std::string& playerId) {
    std::lock_guard lock(mutex_);
    Statement(db_.get(), "INSERT OR IGNORE INTO redemptions (code, player_id) VALUES (?1, ?2)")
        .Bind(1, code)
        .Bind(2, playerId)
        .Step();
    // A first redemption inserts one row and gives true; a repeat hits the primary key, is
    // ignored, changes 0 rows and gives false. Insert and check are one step, so two calls cannot
    // both succeed.
    return sqlite3_changes(db_.get()) > 0;
}

}  // namespace services
