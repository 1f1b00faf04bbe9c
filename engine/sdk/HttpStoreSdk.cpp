/*
 * Turns store operations into JSON requests to one configured server and hands each result back
 * through a callback as a value or an error text. Init comes first: it fixes the server address
 * and reads the kept session. The network operations build a path, go through Request, which adds
 * the client headers and the session's bearer token, and check the shape of the reply before
 * reading it. A successful sign-in puts the session on disk and then in memory, so later requests
 * and the next run carry it. No value together with an empty error means "nothing there", not
 * failure.
 */
#include "engine/sdk/HttpStoreSdk.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>
#include <sys/stat.h>

#include <fstream>
#include <memory>

#include "engine/prefs/Prefs.h"
#include "engine/sdk/SignInSheet.h"

namespace engine {

namespace {

// Percent-encodes text for use as one path segment or query value: "a&b" becomes "a%26b", so the
// ampersand cannot begin another parameter. The buffer belongs to curl and goes back through
// curl_free; a null result becomes an empty string.
std::string Escape(const std::string& text) {
    std::unique_ptr<char, decltype(&curl_free)> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())), curl_free);
    return escaped ? std::string(escaped.get()) : std::string();
}

// The store's own message when the reply carries one.
std::string FailureText(const WebResponse& response) {
    // With exceptions off, a malformed body gives a discarded value, which fails is_object and
    // falls through to the transport error below.
    const auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (json.is_object() && json.contains("message") && json["message"].is_string())
        return json["message"].get<std::string>();
    return response.error.empty() ? "store request failed" : response.error;
}

// Expects {"objectId": "...", "fields": {...}}. The types are checked before anything is read, so
// any other shape becomes nullopt and the caller reports an incomplete reply.
std::optional<CloudObject> ObjectOf(const std::string& className, const nlohmann::json& reply) {
    if (!reply.is_object() || !reply.contains("objectId") || !reply["objectId"].is_string() ||
        !reply.contains("fields") || !reply["fields"].is_object())
        return std::nullopt;
    return CloudObject::FromStore(className, reply["objectId"].get<std::string>(), reply["fields"]);
}

}  // namespace

// The value goes into both sets: fields_ is the whole object, changed_ is what an update sends.
// The copy has to come before the move.
void CloudObject::Set(const std::string& field, nlohmann::json value) {
    fields_[field] = value;
    changed_[field] = std::move(value);
}

// The pointer leads into the object's own storage, so it must not outlive the object. Null means
// the field is absent; a field holding JSON null gives a real pointer.
const nlohmann::json* CloudObject::Get(std::string_view field) const {
    auto it = fields_.find(std::string(field));
    return it == fields_.end() ? nullptr : &*it;
}

// An absent field and one of another type both give nullopt; a number is not converted to text.
std::optional<std::string> CloudObject::GetString(std::string_view field) const {
    const auto* value = Get(field);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

// Fills fields_ directly instead of through Set, so nothing loaded from the store counts as
// changed.
CloudObject CloudObject::FromStore(std::string className, std::string objectId, nlohmann::json fields) {
    CloudObject object(std::move(className));
    object.objectId_ = std::move(objectId);
    object.fields_ = std::move(fields);
    return object;
}

void HttpStoreSdk::Init(StoreSdkConfig config) {
    config_ = std::move(config);
    // Request paths begin with a slash, so every trailing slash is dropped here to keep the joined
    // address from doubling it.
    while (!config_.serverUrl.empty() && config_.serverUrl.back() == '/')
        config_.serverUrl.pop_back();
    initialized_ = true;
    // The SDK may be used before anything else has started the frame loop's polling.
    if (&client_ == &WebClient::Default()) WebClient::PollEachFrame();
    // Needs config_ in place, because the session file's folder comes from it.
    LoadSession();
}

std::filesystem::path HttpStoreSdk::SessionFile() const {
    return (config_.dataFolder.empty() ? UserDataFolder() : config_.dataFolder) / SessionFileName;
}

// Starts from no session. A missing file simply means nobody has signed in and is not logged; a
// file that does not parse, or lacks either value, also leaves the user signed out but is logged.
void HttpStoreSdk::LoadSession() {
    session_.reset();
    std::ifstream in(SessionFile());
    if (!in) return;
    const auto json = nlohmann::json::parse(in, nullptr, false);
    if (json.is_object() && json.value("openId", "") != "" && json.value("sessionToken", "") != "") {
        session_ = Session{json["openId"].get<std::string>(), json["sessionToken"].get<std::string>()};
    } else {
        spdlog::warn("store session file is damaged; signing in again");
    }
}

// Writes a temporary file beside the real one and renames it over, so a failed write leaves the
// previous session file in place. Memory is updated last: if any step throws, session_ keeps its
// old value.
void HttpStoreSdk::StoreSession(const Session& session) {
    const auto file = SessionFile();
    std::filesystem::create_directories(file.parent_path());
    const auto temp = file.string() + ".tmp";
    {
        // The stream lives in this inner block so that it is closed before the rename.
        std::ofstream out(temp, std::ios::trunc);
        ::chmod(temp.c_str(), S_IRUSR | S_IWUSR);
        out << nlohmann::json{{"openId", session.openId}, {"sessionToken", session.token}}.dump();
        if (!out) throw std::runtime_error("cannot keep the store session");
    }
    std::filesystem::rename(temp, file);
    session_ = session;
}

// Calls done with either a reply and an empty error, or null and an error text. Before Init it
// does so at once, inside this call. The response lambda holds only done and not this, so callers
// that do need the SDK afterwards must guard for that themselves, as SignInNow does.
void HttpStoreSdk::Request(std::string method, const std::string& path, std::optional<std::string> body,
                           std::function<void(const nlohmann::json& reply, const std::string& error)> done) {
    if (!initialized_) return done(nullptr, "store SDK is not initialised");
    WebRequest request;
    request.method = std::move(method);
    request.url = config_.serverUrl + path;
    request.headers = {{"Content-Type", "application/json"},
                       {"X-Client-Id", config_.clientId},
                       {"X-Client-Token", config_.clientToken},
                       {"X-Region", config_.region}};
    // The token is read when the request is built; without a session, as at a first sign-in, the
    // header is left out.
    if (session_) request.headers.emplace_back("Authorization", "Bearer " + session_->token);
    request.body = std::move(body);
    client_.Send(std::move(request), [done = std::move(done)](const WebResponse& response) {
        if (response.outcome != WebOutcome::Success) return done(nullptr, FailureText(response));
        auto json = nlohmann::json::parse(response.body, nullptr, false);
        // Only unparsable text is refused here. Valid JSON of the wrong shape passes, so each
        // caller checks for the members it needs.
        if (json.is_discarded()) return done(nullptr, "store reply is not JSON");
        done(json, "");
    });
}

// Answers at once from memory, without a request. Being signed out is no error, so it gives no
// user and an empty text. The name stays empty because the session does not hold one; FetchProfile
// asks the store for it.
void HttpStoreSdk::CurrentUser(UserCallback done) {
    if (!initialized_) return done(std::nullopt, "store SDK is not initialised");
    if (!session_) return done(std::nullopt, "");
    done(StoreUser{session_->openId, ""}, "");
}

void HttpStoreSdk::SignIn(UserCallback done) {
    if (!initialized_) return done(std::nullopt, "store SDK is not initialised");
    if (!config_.signInSheet) return SignInNow(std::move(done));
    // The sheet can outlast this object, so the weak pointer is tested before any member is used.
    // A refusal arrives as the SignInCancelled error, which lets callers tell it from a failed
    // request.
    SignInSheet::Show(SignInSheet::LocalAccount(),
                      [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](bool confirmed) {
                          if (alive.expired()) return;
                          if (!confirmed) return done(std::nullopt, std::string(SignInCancelled));
                          SignInNow(done);
                      });
}

void HttpStoreSdk::SignInNow(UserCallback done) {
    Request(
        "POST", "/store/v1/signin", std::string("{}"),
        [this, alive = std::weak_ptr<int>(alive_), done = std::move(done)](const nlohmann::json& reply,
                                                                           const std::string& error) {
            if (alive.expired()) return;
            if (!error.empty()) return done(std::nullopt, error);
            if (!reply.is_object() || reply.value("openId", "").empty() ||
                reply.value("sessionToken", "").empty())
                return done(std::nullopt, "store sign-in reply is incomplete");
            // StoreSession throws when the file cannot be written. Catching here turns that into
            // an ordinary error for done, and the sign-in then counts as failed although the store
            // accepted it.
            try {
                StoreSession({reply["openId"].get<std::string>(), reply["sessionToken"].get<std::string>()});
            } catch (const std::exception& e) {
                return done(std::nullopt, e.what());
            }
            done(StoreUser{session_->openId, ""}, "");
        });
}

void HttpStoreSdk::FetchProfile(UserCallback done) {
    if (!session_) return done(std::nullopt, "no user is signed in");
    Request("GET", "/store/v1/profile", std::nullopt,
            [done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
                if (!error.empty()) return done(std::nullopt, error);
                // The id is required, but a missing name is accepted as empty.
                if (!reply.is_object() || reply.value("openId", "").empty())
                    return done(std::nullopt, "store profile reply is incomplete");
                done(StoreUser{reply["openId"].get<std::string>(), reply.value("name", "")}, "");
            });
}

// Class "Save", field "owner" and value "a&b" ask for
// /store/v1/classes/Save?field=owner&value=a%26b. className is captured by value because the reply
// may come after the caller's string is gone.
void HttpStoreSdk::QueryFirst(const std::string& className, const std::string& field,
                              const std::string& value, ObjectCallback done) {
    const std::string path =
        "/store/v1/classes/" + Escape(className) + "?field=" + Escape(field) + "&value=" + Escape(value);
    Request("GET", path, std::nullopt,
            [className, done = std::move(done)](const nlohmann::json& reply, const std::string& error) {
                if (!error.empty()) return done(std::nullopt, error);
                if (!reply.is_object() || !reply.contains("results") || !reply["results"].is_array())
                    return done(std::nullopt, "store query reply is incomplete");
                // No match is a valid answer: no object and no error.
                if (reply["results"].empty()) return done(std::nullopt, "");
                auto object = ObjectOf(className, reply["results"][0]);
                if (!object) return done(std::nullopt, "store query reply is incomplete");
                done(std::move(object), "");
            });
}

// An unsaved object is posted whole to its class; a saved one is put to its own id with the
// changed fields only. Loading {a: 1, b: 2} and setting a to 3 sends just {"fields": {"a": 3}}.
// The caller's copy is not updated, so it should go on with the object passed to done.
void HttpStoreSdk::Save(CloudObject object, ObjectCallback done) {
    const bool create = !object.IsSaved();
    const std::string path =
        "/store/v1/classes/" + Escape(object.ClassName()) + (create ? "" : "/" + Escape(object.ObjectId()));
    const auto& fields = create ? object.Fields() : object.ChangedFields();
    Request(create ? "POST" : "PUT", path, nlohmann::json{{"fields", fields}}.dump(),
            [className = object.ClassName(), done = std::move(done)](const nlohmann::json& reply,
                                                                     const std::string& error) {
                if (!error.empty()) return done(std::nullopt, error);
                auto saved = ObjectOf(className, reply);
                if (!saved) return done(std::nullopt, "store save reply is incomplete");
                done(std::move(saved), "");
            });
}

namespace {
std::unique_ptr<IStoreSdk>& SdkStorage() {
    static std::unique_ptr<IStoreSdk> sdk;
    return sdk;
}
}  // namespace

// Built on first use. The reference holds until SetStoreSdk replaces the object.
IStoreSdk& StoreSdk() {
    auto& sdk = SdkStorage();
    if (!sdk) sdk = std::make_unique<HttpStoreSdk>();
    return *sdk;
}

// Destroys the previous SDK, so references from StoreSdk must not be kept across this call. After
// a null, the next StoreSdk call builds an HttpStoreSdk again.
void SetStoreSdk(std::unique_ptr<IStoreSdk> sdk) {
    SdkStorage() = std::move(sdk);
}

}  // namespace engine
