/*
 * Answers HTTP requests on the loopback address for the current time, gift codes and one save
 * object per player. The constructor registers the handlers; the owner then calls Bind and Listen,
 * which blocks until another thread calls Stop. Store requests must pass the client check and,
 * apart from sign-in, the session check in Player; writes then go through the field rules and the
 * quotas before they reach the store. Gift requests are checked by signature, timestamp and nonce
 * instead. Handlers run on httplib's worker threads, so the nonces and account times they share
 * are guarded by quotaMutex_.
 */
#include "ServicesServer.h"

#include <openssl/crypto.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <thread>

#include "Misc/EncryptUtil.h"
#include "Misc/RandomUtil.h"

namespace services {

namespace {

using Json = nlohmann::ordered_json;

constexpr const char* kSaveClass = "SaveData";
// Applies to both sides of the server's clock, and TakeNonce derives from it how long a nonce is
// remembered.
constexpr long long kRequestMaxAgeSeconds = 300;

// Wall-clock time, because it is sent to clients and compared with their stamps; callers divide by
// 1000 where seconds are needed.
long long NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void Reply(httplib::Response& res, int status, const Json& body) {
    res.status = status;
    res.set_content(body.dump(), "application/json");
}

void Refuse(httplib::Response& res, int status, const std::string& message) {
    Reply(res, status, Json{{"error", status}, {"message", message}});
}

// CRYPTO_memcmp takes the same time wherever the first difference lies. The size test must come
// first, since the comparison reads a.size() bytes from both strings.
bool SameSecret(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

// Hashes the decimal timestamp, the nonce and the client id joined without separators: 1000, "ab"
// and "id" give the SHA-1 of "1000abid". It checks requests and signs replies, so a change here
// alters both directions.
std::string GiftSign(long long timestamp, const std::string& nonce, const std::string& clientId) {
    return Misc::EncryptUtil::Sha1Hex(std::to_string(timestamp) + nonce + clientId);
}

// Gives null for a missing member and for one that is not a string. The pointer refers into the
// object, which must outlive it unchanged.
const std::string* StringMember(const Json& object, const char* name) {
    auto it = object.find(name);
    return it != object.end() && it->is_string() ? it->get_ptr<const std::string*>() : nullptr;
}

// The stored text is parsed again so that fields goes out as a nested object, not as an escaped
// string. Text that does not parse throws and ends as a 500.
Json ObjectReply(const StoredObject& object) {
    return Json{{"objectId", object.id}, {"fields", Json::parse(object.fieldsJson)}};
}

// Fields a client may write on its save object: its own player id and the stored text.
// Returns why the fields are refused, or nothing.
std::optional<std::string> RefusedFields(const Json& fields, const std::string& player, bool creating) {
    if (!fields.is_object()) return "fields must be an object";
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.key() == "playerId") {
            // The type is tested first because get<std::string> throws on another type, which
            // would turn a refusal into a 500.
            if (!it->is_string() || it->get<std::string>() != player)
                return "an object can only carry its own player's id";
        } else if (it.key() == "data") {
            if (!it->is_string()) return "data must be text";
        } else {
            return "unknown field " + it.key();
        }
    }
    // An update may leave playerId out, since its fields are merged over the stored ones.
    if (creating && !fields.contains("playerId")) return "playerId is required";
    return std::nullopt;
}

}  // namespace

// Throws when the file cannot be opened, is not valid JSON, lacks a member or holds a non-numeric
// name or number. If a code is listed twice, the later entry replaces the earlier.
std::map<std::string, std::vector<GiftItem>> LoadGiftCodes(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read the gift codes file " + file.string());
    const auto json = nlohmann::json::parse(in);
    std::map<std::string, std::vector<GiftItem>> codes;
    for (const auto& entry : json.at("codes")) {
        std::vector<GiftItem> items;
        for (const auto& item : entry.at("content"))
            items.push_back({item.at("name").get<int>(), item.at("number").get<int>()});
        codes[entry.at("code").get<std::string>()] = std::move(items);
    }
    return codes;
}

// store_ is built from config_.dataFile, not from the parameter, which has been moved from by
// then. This relies on config_ being declared before store_ in the class.
ServicesServer::ServicesServer(ServicesConfig config) : config_(std::move(config)), store_(config_.dataFile) {
    server_.set_payload_max_length(4u << 20);
    // An idle kept-alive connection occupies a worker thread, so it is dropped after one second.
    server_.set_keep_alive_timeout(1);
    server_.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        spdlog::info("{} {} -> {}", req.method, req.path, res.status);
    });
    // Turns an exception thrown in a handler into a 500: the log gets the detail, the client only
    // a fixed message.
    server_.set_exception_handler([](const httplib::Request&, httplib::Response& res, std::exception_ptr e) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& error) {
            spdlog::error("request failed: {}", error.what());
        }
        Refuse(res, 500, "服务器错误");
    });
    Routes();
}

int ServicesServer::Bind(int port) {
    if (port == 0) return server_.bind_to_any_port("127.0.0.1");
    return server_.bind_to_port("127.0.0.1", port) ? port : -1;
}

void ServicesServer::Listen() {
    // Listen sets listening_ before it reads stopping_, and Stop sets stopping_ before it reads
    // listening_. Whatever the interleaving, at least one of them sees the other's flag, so a stop
    // is not lost; swapping either pair would break that.
    listening_ = true;
    if (!stopping_) server_.listen_after_bind();
    listenEnded_ = true;
}

void ServicesServer::Stop() {
    // cpp-httplib's stop() does nothing until the server runs, and a stop that came too early would leave
    // Listen serving for ever: wait for it to run (it is microseconds away), then stop it once.
    stopping_ = true;
    if (!listening_) return;  // Listen has not begun: it sees stopping_ and returns at once
    // listenEnded_ is tested too because Listen may skip serving or fail at once; is_running()
    // would then stay false and this loop would not end.
    while (!listenEnded_ && !server_.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (!listenEnded_) server_.stop();
    while (!listenEnded_)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

bool ServicesServer::TakeNonce(const std::string& nonce, long long nowSeconds) {
    std::lock_guard lock(quotaMutex_);
    // Expired nonces are dropped before the size is tested, so they do not count against the
    // limit. With now = 1000, a stamp up to 1300 is accepted and stays acceptable until 1600; the
    // entry goes at 1601, when its request is already too old.
    for (auto it = nonces_.begin(); it != nonces_.end();)
        it = it->second <= nowSeconds ? nonces_.erase(it) : std::next(it);
    if (nonces_.contains(nonce) || nonces_.size() >= config_.limits.nonces) return false;
    // A request is taken while its stamp is within the window either side of now.
    nonces_.emplace(nonce, nowSeconds + 2 * kRequestMaxAgeSeconds + 1);
    return true;
}

// A sliding one-minute window: times are appended under the lock, so the oldest is in front. A
// refused attempt is not recorded and does not prolong the wait. The steady clock keeps the window
// right when the system time is changed.
bool ServicesServer::TakeAccountSlot() {
    std::lock_guard lock(quotaMutex_);
    const auto now = std::chrono::steady_clock::now();
    while (!accountsMade_.empty() && now - accountsMade_.front() >= std::chrono::minutes(1))
        accountsMade_.pop_front();
    if (static_cast<int>(accountsMade_.size()) >= config_.limits.accountsPerMinute) return false;
    accountsMade_.push_back(now);
    return true;
}

// Callers pass the id of the object about to be overwritten, or an empty id when the player has
// none, and the size of the complete new text. Landing exactly on a limit is allowed.
std::optional<std::string> ServicesServer::OverQuota(const std::string& player, const std::string& keptId,
                                                     std::size_t bytes) {
    if (bytes + store_.OwnerBytes(player, keptId) > config_.limits.playerBytes)
        return "a player's stored objects may hold at most " + std::to_string(config_.limits.playerBytes) +
               " bytes";
    if (store_.FileBytes() + static_cast<std::int64_t>(bytes) > config_.limits.dataFileBytes)
        return "the service's storage is full";
    return std::nullopt;
}

bool ServicesServer::ClientAllowed(const httplib::Request& req) const {
    return SameSecret(req.get_header_value("X-Client-Id"), config_.clientId) &&
           SameSecret(req.get_header_value("X-Client-Token"), config_.clientToken);
}

// When it returns nothing, the 401 is already written to res, so the caller must just return.
std::optional<std::string> ServicesServer::Player(const httplib::Request& req, httplib::Response& res) {
    if (!ClientAllowed(req)) {
        Refuse(res, 401, "unknown client");
        return std::nullopt;
    }
    const std::string auth = req.get_header_value("Authorization");
    constexpr std::string_view bearer = "Bearer ";
    // The prefix is matched exactly, case and space included: "Bearer abc" looks up the session
    // "abc". A missing header, another scheme and an unknown session all fall through to the same
    // reply.
    if (auth.starts_with(bearer)) {
        if (auto player = store_.OpenIdOfSession(auth.substr(bearer.size()))) return player;
    }
    Refuse(res, 401, "not signed in");
    return std::nullopt;
}

Json ServicesServer::SignedReply(int error, const std::string& message) const {
    const long long timestamp = NowMs() / 1000;
    const std::string nonce = Misc::RandomUtil::CreateRandomCode(5);
    return Json{{"error", error},
                {"message", message},
                {"timestamp", timestamp},
                {"nonce_str", nonce},
                {"sign", GiftSign(timestamp, nonce, config_.clientId)}};
}

void ServicesServer::Routes() {
    server_.Get("/rest/api3.do", [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("api") != "mtop.common.getTimestamp") return Refuse(res, 400, "unknown api");
        Reply(res, 200,
              Json{{"api", "mtop.common.getTimestamp"},
                   {"v", "*"},
                   {"ret", Json::array({"SUCCESS::调用成功"})},
                   {"data", Json{{"t", std::to_string(NowMs())}}}});
    });

    server_.Get("/api/Time/current/zone", [](const httplib::Request& req, httplib::Response& res) {
        if (req.get_param_value("timeZone") != "UTC") return Refuse(res, 400, "only UTC is served");
        const std::time_t seconds = NowMs() / 1000;
        std::tm utc{};
        // gmtime_r fills a local struct; plain gmtime shares one static buffer between the worker
        // threads.
        gmtime_r(&seconds, &utc);
        // A text such as 2024-01-02T03:04:05Z takes 20 characters and the terminator.
        char text[32];
        std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
        Reply(res, 200, Json{{"timeZone", "UTC"}, {"dateTime", text}});
    });

    server_.Post(
        "/api/v1.0/cdk/game/submit-simple", [this](const httplib::Request& req, httplib::Response& res) {
            // With exceptions off, malformed JSON yields a discarded value that is not an object,
            // so every lookup below stays null and the client gets a 400 instead of a 500.
            const auto body = Json::parse(req.body, nullptr, false);
            const std::string* clientId = body.is_object() ? StringMember(body, "client_id") : nullptr;
            const std::string* code = body.is_object() ? StringMember(body, "gift_code") : nullptr;
            const std::string* player = body.is_object() ? StringMember(body, "character_id") : nullptr;
            const std::string* nonce = body.is_object() ? StringMember(body, "nonce_str") : nullptr;
            const std::string* sign = body.is_object() ? StringMember(body, "sign") : nullptr;
            const auto timestamp = body.is_object() ? body.find("timestamp") : body.end();
            if (!clientId || !code || !player || player->empty() || !nonce || !sign ||
                timestamp == body.end() || !timestamp->is_number_integer())
                return Refuse(res, 400, "请求格式错误");
            if (!SameSecret(*clientId, config_.clientId)) return Refuse(res, 403, "无效的应用");
            // Non-negative integers are parsed as unsigned; one above LLONG_MAX would turn
            // negative in the conversion below, so 2^63 would become LLONG_MIN.
            if (timestamp->is_number_unsigned() &&
                timestamp->get<unsigned long long>() > static_cast<unsigned long long>(LLONG_MAX))
                return Refuse(res, 403, "请求已过期");
            const long long stamp = timestamp->get<long long>();
            // Checked before TakeNonce, so a wrongly signed request does not use up room among the
            // remembered nonces.
            if (!SameSecret(*sign, GiftSign(stamp, *nonce, *clientId))) return Refuse(res, 403, "签名错误");
            // Compared without subtracting from the stamp: one near the 64-bit limits would overflow.
            const long long now = NowMs() / 1000;
            if (stamp < now - kRequestMaxAgeSeconds || stamp > now + kRequestMaxAgeSeconds)
                return Refuse(res, 403, "请求已过期");
            // The signature covers neither the code nor the player: a captured request must not be re-sent
            // with others.
            if (!TakeNonce(*nonce, now)) return Refuse(res, 403, "请求已使用");

            // The trimmed form is used for both the lookup and the redemption record, so extra
            // blanks do not make a different code.
            const std::string trimmed(Misc::EncryptUtil::Trim(*code));
            auto found = config_.giftCodes.find(trimmed);
            // From here on refusals are signed replies with status 200 and a non-zero error. The
            // nonce is already spent, so another try needs a new one.
            if (found == config_.giftCodes.end()) return Reply(res, 200, SignedReply(1001, "兑换码不存在"));
            if (!store_.Redeem(trimmed, *player)) return Reply(res, 200, SignedReply(1002, "该兑换码已使用"));
            Json reply = SignedReply(0, "");
            Json content = Json::array();
            for (const auto& item : found->second)
                content.push_back(Json{{"name", item.name}, {"number", item.number}});
            reply["content_obj"] = std::move(content);
            Reply(res, 200, reply);
        });

    server_.Post("/store/v1/signin", [this](const httplib::Request& req, httplib::Response& res) {
        // Comes before TakeAccountSlot so that unknown clients cannot use up the slots shared by
        // all.
        if (!ClientAllowed(req)) return Refuse(res, 401, "unknown client");
        if (!TakeAccountSlot()) return Refuse(res, 429, "too many new accounts; try again in a minute");
        if (store_.FileBytes() >= config_.limits.dataFileBytes)
            return Refuse(res, 507, "the service's storage is full");
        auto [openId, session] = store_.CreateAccount();
        Reply(res, 200, Json{{"openId", openId}, {"sessionToken", session}});
    });

    server_.Get("/store/v1/profile", [this](const httplib::Request& req, httplib::Response& res) {
        auto player = Player(req, res);
        if (!player) return;
        Reply(res, 200, Json{{"openId", *player}, {"name", "玩家" + player->substr(0, 6)}});
    });

    server_.Get(R"(/store/v1/classes/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        auto player = Player(req, res);
        if (!player) return;
        if (req.matches[1] != kSaveClass) return Refuse(res, 404, "unknown class");
        if (req.get_param_value("field") != "playerId")
            return Refuse(res, 400, "only playerId can be queried");
        if (req.get_param_value("value") != *player) return Refuse(res, 403, "not your player");
        // A player without a save gets status 200 and an empty list, not a 404.
        Json results = Json::array();
        if (auto object = store_.FindObject(kSaveClass, *player)) results.push_back(ObjectReply(*object));
        Reply(res, 200, Json{{"results", std::move(results)}});
    });

    server_.Post(R"(/store/v1/classes/(\w+))", [this](const httplib::Request& req, httplib::Response& res) {
        auto player = Player(req, res);
        if (!player) return;
        if (req.matches[1] != kSaveClass) return Refuse(res, 404, "unknown class");
        const auto body = Json::parse(req.body, nullptr, false);
        // contains must precede body["fields"]: on a const value, operator[] with a missing key is
        // undefined behaviour.
        if (!body.is_object() || !body.contains("fields")) return Refuse(res, 400, "fields missing");
        if (auto why = RefusedFields(body["fields"], *player, true)) return Refuse(res, 403, *why);
        // One object per player: a second create replaces the fields of the first.
        const std::string fields = body["fields"].dump();
        const auto existing = store_.FindObject(kSaveClass, *player);
        if (auto why = OverQuota(*player, existing ? existing->id : "", fields.size()))
            return Refuse(res, 413, *why);
        const std::string id = store_.UpsertObject(kSaveClass, *player, fields);
        Reply(res, 200, ObjectReply(*store_.ObjectById(kSaveClass, id, *player)));
    });

    server_.Put(R"(/store/v1/classes/(\w+)/(\w+))",
                [this](const httplib::Request& req, httplib::Response& res) {
                    auto player = Player(req, res);
                    if (!player) return;
                    if (req.matches[1] != kSaveClass) return Refuse(res, 404, "unknown class");
                    const std::string id = req.matches[2];
                    auto current = store_.ObjectById(kSaveClass, id, *player);
                    if (!current) return Refuse(res, 404, "no such object");
                    const auto body = Json::parse(req.body, nullptr, false);
                    if (!body.is_object() || !body.contains("fields"))
                        return Refuse(res, 400, "fields missing");
                    if (auto why = RefusedFields(body["fields"], *player, false))
                        return Refuse(res, 403, *why);
                    // Merges where the POST replaces: {"data":"new"} over
                    // {"playerId":"p","data":"old"} changes data and keeps playerId.
                    Json fields = Json::parse(current->fieldsJson);
                    for (auto it = body["fields"].begin(); it != body["fields"].end(); ++it)
                        fields[it.key()] = it.value();
                    const std::string text = fields.dump();
                    // The quota is measured on the merged text, since that is what gets stored,
                    // not on the fields sent.
                    if (auto why = OverQuota(*player, id, text.size())) return Refuse(res, 413, *why);
                    store_.UpdateObject(kSaveClass, id, *player, text);
                    Reply(res, 200, ObjectReply(*store_.ObjectById(kSaveClass, id, *player)));
                });
}

}  // namespace services
