#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

enum class WebOutcome {
    InProgress,
    Success,
    ConnectionError,      // no reply: refused, unreachable, TLS failure, time-out
    ProtocolError,        // a reply with an HTTP error status
    DataProcessingError,  // the reply could not be taken in (too large, bad encoding)
};

struct WebRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::optional<std::string> body;  // raw bytes; absent sends none
};

struct WebResponse {
    WebOutcome outcome = WebOutcome::InProgress;
    long status = 0;
    std::string body;
    std::string error;  // the transfer's error text when it did not succeed
};

// HTTP requests on curl's multi interface without threads: Poll, once per frame from the main loop, moves
// every transfer on and runs the callbacks of the finished ones on the caller's thread. Certificates and
// host names are always checked; every request ends within the time-out.
class WebClient {
public:
    using Callback = std::function<void(const WebResponse&)>;
    using Id = std::uint64_t;

    WebClient();
    ~WebClient();
    WebClient(const WebClient&) = delete;
    WebClient& operator=(const WebClient&) = delete;

    Id Send(WebRequest request, Callback callback);
    // Drops a transfer; its callback never runs.
    void Cancel(Id id);
    void Poll();
    // Blocks up to the given time for network activity; for tools and tests that have no frame loop.
    void Wait(int milliseconds);
    std::size_t Pending() const { return transfers_.size(); }

    void SetTimeout(double seconds) { timeoutSeconds_ = seconds; }
    double Timeout() const { return timeoutSeconds_; }

    static constexpr std::size_t MaxReplyBytes = 16u << 20;

    // The process-wide client that the frame loop polls.
    static WebClient& Default();
    // Polls the process-wide client in every frame's update phase; calling it again installs the hook
    // anew (after the frame runner's hooks were reset).
    static void PollEachFrame();

private:
    struct Transfer;
    struct MultiDeleter {
        void operator()(void* multi) const;
    };

    std::unique_ptr<void, MultiDeleter> multi_;
    std::map<Id, std::unique_ptr<Transfer>> transfers_;
    Id nextId_ = 1;
    double timeoutSeconds_ = 15;
};

}  // namespace engine
