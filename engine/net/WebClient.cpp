/*
 * Drives HTTP transfers through one curl multi handle without blocking the caller. Send sets up an
 * easy handle and files its transfer under a new id; Poll lets curl work, takes the finished
 * transfers out of the map, sorts their results into outcomes and then runs the callbacks. The id
 * stored in each easy handle leads from curl's message back to the transfer. Nothing moves between
 * calls to Poll, so a caller without a frame loop alternates Wait and Poll.
 */
#include "engine/net/WebClient.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include <mutex>

#include <stdexcept>
#include "engine/core/FrameHooks.h"

namespace engine {

namespace {

void GlobalInit() {
    static std::once_flag once;
    // A call that throws does not count as done, so the next client tries the initialisation
    // again.
    std::call_once(once, [] {
        if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK)
            throw std::runtime_error("curl_global_init failed");
    });
}

struct EasyDeleter {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Sorts out the failures where a reply came but could not be taken in; other codes, a time-out
// among them, count as connection errors.
WebOutcome OutcomeOf(CURLcode code) {
    switch (code) {
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_FILESIZE_EXCEEDED:
            return WebOutcome::DataProcessingError;
        default:
            return WebOutcome::ConnectionError;
    }
}

}  // namespace

// Holds what curl keeps raw pointers to during a request: the body, the header list, the error
// buffer and the transfer itself as write target. It lives behind a unique_ptr so that these
// addresses stay fixed until the easy handle is gone.
struct WebClient::Transfer {
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<curl_slist, ListDeleter> headers;
    std::string body;
    WebResponse response;
    Callback callback;
    char error[CURL_ERROR_SIZE] = {};
    bool tooLarge = false;

    static size_t Write(char* data, size_t size, size_t count, void* self) {
        auto* transfer = static_cast<Transfer*>(self);
        const size_t bytes = size * count;
        // A reply of exactly MaxReplyBytes still passes. Taking fewer bytes than offered makes
        // curl stop with CURLE_WRITE_ERROR, and the flag lets Poll name the real cause.
        if (transfer->response.body.size() + bytes > MaxReplyBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        transfer->response.body.append(data, bytes);
        return bytes;
    }
};

void WebClient::MultiDeleter::operator()(void* multi) const {
    curl_multi_cleanup(static_cast<CURLM*>(multi));
}

WebClient::WebClient() {
    GlobalInit();
    multi_.reset(curl_multi_init());
    if (!multi_) throw std::runtime_error("curl_multi_init failed");
}

// Easy handles have to leave the multi handle before they are cleaned up. Members go in reverse
// order, so the transfers are freed before multi_; callbacks still pending do not run.
WebClient::~WebClient() {
    for (auto& [id, transfer] : transfers_)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_.get()), transfer->easy.get());
}

// Only queues the request; the first Poll starts it. Until the transfer enters the map the local
// unique_ptr owns it, so a throw on the way frees the handle and whatever is attached to it.
WebClient::Id WebClient::Send(WebRequest request, Callback callback) {
    auto transfer = std::make_unique<Transfer>();
    transfer->callback = std::move(callback);
    transfer->easy.reset(curl_easy_init());
    CURL* easy = transfer->easy.get();
    if (!easy) throw std::runtime_error("curl_easy_init failed");

    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    // Keeps curl from using signals for time-outs, which would affect the whole process.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Fixed at this point, so a later SetTimeout leaves running requests alone; the default 15 s
    // becomes 15000 ms.
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutSeconds_ * 1000));
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->error);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Write);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, transfer.get());
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    if (request.method == "GET") {
        curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
    } else if (request.method == "POST") {
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
    } else {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    if (request.body) {
        // curl does not copy POSTFIELDS, so the body moves into the transfer first. The explicit
        // size lets it hold zero bytes. For a PUT, the custom request set above supplies the verb
        // and this the data.
        transfer->body = std::move(*request.body);
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->body.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->body.size()));
    } else if (request.method == "POST") {
        // Without a size, curl would ask its read callback for the body of an empty POST.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(0));
    }
    curl_slist* list = nullptr;
    for (const auto& [name, value] : request.headers) {
        const std::string line = name + ": " + value;
        curl_slist* grown = curl_slist_append(list, line.c_str());
        // A failed append returns null and leaves the old list as it was, so that list still has
        // to be freed here.
        if (!grown) {
            curl_slist_free_all(list);
            throw std::runtime_error("out of memory for request headers");
        }
        list = grown;
    }
    // curl would otherwise add "Expect: 100-continue" to larger bodies and wait for it.
    list = curl_slist_append(list, "Expect:");
    transfer->headers.reset(list);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);

    if (curl_multi_add_handle(static_cast<CURLM*>(multi_.get()), easy) != CURLM_OK)
        throw std::runtime_error("curl_multi_add_handle failed");
    const Id id = nextId_++;
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)));
    transfers_.emplace(id, std::move(transfer));
    return id;
}

void WebClient::Cancel(Id id) {
    auto it = transfers_.find(id);
    // An unknown id, or one whose transfer has already left the map, is ignored.
    if (it == transfers_.end()) return;
    curl_multi_remove_handle(static_cast<CURLM*>(multi_.get()), it->second->easy.get());
    transfers_.erase(it);
}

void WebClient::Poll() {
    if (transfers_.empty()) return;
    auto* multi = static_cast<CURLM*>(multi_.get());
    int running = 0;
    curl_multi_perform(multi, &running);

    std::vector<std::unique_ptr<Transfer>> finished;
    int queued = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &queued)) {
        if (msg->msg != CURLMSG_DONE) continue;
        void* privateData = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &privateData);
        // Copied out now because removing the easy handle makes msg invalid.
        const CURLcode code = msg->data.result;
        auto it = transfers_.find(static_cast<Id>(reinterpret_cast<std::uintptr_t>(privateData)));
        curl_multi_remove_handle(multi, msg->easy_handle);
        if (it == transfers_.end()) continue;
        Transfer& t = *it->second;
        curl_easy_getinfo(t.easy.get(), CURLINFO_RESPONSE_CODE, &t.response.status);
        if (code == CURLE_OK) {
            // A reply with status 404 is a finished transfer to curl; only the status makes it a
            // ProtocolError, and its body is kept.
            t.response.outcome = t.response.status >= 400 ? WebOutcome::ProtocolError : WebOutcome::Success;
            if (t.response.outcome == WebOutcome::ProtocolError)
                t.response.error = "HTTP/1.1 " + std::to_string(t.response.status);
        } else {
            // The size flag goes first, since curl reports only a general write error for it.
            t.response.outcome = t.tooLarge ? WebOutcome::DataProcessingError : OutcomeOf(code);
            t.response.error =
                t.tooLarge ? "reply too large" : (t.error[0] ? t.error : curl_easy_strerror(code));
            if (code == CURLE_OPERATION_TIMEDOUT) t.response.error = "Request timeout";
            // A broken transfer hands out no partial body.
            t.response.body.clear();
        }
        finished.push_back(std::move(it->second));
        transfers_.erase(it);
    }
    // Callbacks run after the bookkeeping, so they may send new requests.
    for (auto& t : finished) {
        // Each callback has its own try block, so an exception from one does not keep the others
        // from running.
        if (!t->callback) continue;
        try {
            t->callback(t->response);
        } catch (const std::exception& e) {
            spdlog::error("web request callback failed: {}", e.what());
        }
    }
}

// Returns early on network activity but completes nothing itself; Poll has to follow.
void WebClient::Wait(int milliseconds) {
    if (transfers_.empty()) return;
    int events = 0;
    curl_multi_poll(static_cast<CURLM*>(multi_.get()), nullptr, 0, milliseconds, &events);
}

WebClient& WebClient::Default() {
    static WebClient client;
    return client;
}

void WebClient::PollEachFrame() {
    static FrameHooks::HookId hook = 0;
    // Taking the old hook out first keeps a second call from polling twice a frame.
    if (hook) FrameHooks::Remove(hook);
    hook = FrameHooks::Add(FramePhase::Update, 0, "net", [] { Default().Poll(); });
}

}  // namespace engine
